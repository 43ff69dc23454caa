#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

/// Runs an action a number of times in a row; its duration is the inner duration times the
/// count, so the time that passes the end of one round carries into the next and the total is
/// exact. Each round restarts the inner action (startWithTarget) and finishes it with update(1)
/// and stop(); a step that spans several rounds finishes each of them in order. A count of 0
/// does nothing. The inner action is retained.
class Repeat : public ActionInterval {
public:
    /// An autoreleased repeat of `action` `times` times (null without an action).
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool initWithAction(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    /// Stops the round under way and ends the repeat; a step in progress runs no further round.
    void stop() override;
    Repeat* clone() const override;
    /// The repeat of the reversed inner action, or null when it has none.
    Repeat* reverse() const override;

    /// The repeated action and how many times it runs.
    FiniteTimeAction* getInnerAction() const { return mInner.get(); }
    unsigned getTimes() const { return mTimes; }

    Repeat() = default;

private:
    RefPtr<FiniteTimeAction> mInner;
    unsigned mTimes = 0;
    unsigned mCompleted = 0;
    bool mStopped = false;
};

}  // namespace engine
