#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

/// Repeats an interval action without end (it is never done; stop it or its node).
///
/// When a round ends inside a step, the time past its end starts the next round, so the rounds
/// keep exact time. A step longer than several rounds runs each of them, up to
/// kMaxRoundsPerStep; beyond that the whole rounds are dropped and only the remainder carries.
/// A zero-length inner action runs once per step. The inner action is retained.
class RepeatForever : public Action {
public:
    /// The most rounds one step runs.
    static constexpr unsigned kMaxRoundsPerStep = 64;

    /// An autoreleased endless repeat of `action` (null without an action).
    static RepeatForever* create(ActionInterval* action);
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    /// Stops the round under way; a step in progress runs no further round.
    void stop() override;
    RepeatForever* clone() const override;
    /// The endless repeat of the reversed inner action, or null when it has none.
    RepeatForever* reverse() const override;

    /// The repeated action.
    ActionInterval* getInnerAction() const { return mInner.get(); }

    RepeatForever() = default;

private:
    RefPtr<ActionInterval> mInner;
    bool mStopped = false;
};

}  // namespace engine
