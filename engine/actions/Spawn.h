#pragma once

#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

/// Runs actions side by side; it lasts as long as its longest part.
///
/// Every part starts with the spawn. A shorter part gets update(1) exactly once when the spawn's
/// time passes its own duration, then stop(), and is left alone afterwards. Parts are retained;
/// null entries are skipped. A part that stops the spawn from inside its update (through stop())
/// ends the step.
class Spawn : public ActionInterval {
public:
    /// An autoreleased spawn of `actions`: `Spawn::create({a, b})`.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    /// `Spawn::create(a, b, c)`.
    template <class... Rest>
    static Spawn* create(FiniteTimeAction* first, Rest*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second) {
        return create(std::vector<FiniteTimeAction*>{first, second});
    }
    /// Takes the parts (their durations as they are now).
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    /// Stops the parts still under way and ends the spawn.
    void stop() override;
    Spawn* clone() const override;
    /// A spawn of the reversed parts, or null when a part has no reverse. Shorter parts then
    /// run at the start instead of the end, as in any spawn.
    Spawn* reverse() const override;

    /// Number of actions run together.
    std::size_t getActionCount() const { return mParts.size(); }

    Spawn() = default;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        float duration;
        bool finished;
    };

    std::vector<Part> mParts;
    bool mStopped = false;
};

}  // namespace engine
