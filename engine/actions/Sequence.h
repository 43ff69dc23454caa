#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

/// Runs actions one after the other; its duration is the sum of theirs (zero durations allowed).
///
/// Each part is started when the sequence reaches it and gets update(1) exactly once when the
/// sequence passes its end, then stop(); a step that jumps past several parts finishes each of
/// them, in order, before the part it lands in gets its progress. Instant actions therefore run
/// exactly once. Parts are retained; null entries are skipped. A part that stops the sequence
/// from inside its update (through stop()) ends the step: no later part runs.
class Sequence : public ActionInterval {
public:
    /// An autoreleased sequence of `actions`: `Sequence::create({a, b, c})`.
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    /// `Sequence::create(a, b, c)`.
    template <class... Rest>
    static Sequence* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Sequence* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    /// Takes the parts (their durations as they are now).
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    /// Stops the part under way and ends the sequence; a step in progress runs no further part.
    void stop() override;
    Sequence* clone() const override;
    /// The reversed parts in reverse order, or null when a part has no reverse.
    Sequence* reverse() const override;

    /// Number of actions in the sequence.
    std::size_t getActionCount() const { return mParts.size(); }

    Sequence() = default;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float start;
        float duration;
        bool started;
    };
    std::vector<FiniteTimeAction*> parts() const;

    std::vector<Part> mParts;
    std::size_t mCurrent = 0;
    bool mStopped = false;
};

}  // namespace engine
