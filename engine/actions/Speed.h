#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

/// Runs an interval action faster or slower: each step advances it by dt * speed. It is done
/// when the inner action is. The inner action is retained.
class Speed : public Action {
public:
    /// An autoreleased `action` run at `speed` (1 = normal; null without an action).
    static Speed* create(ActionInterval* action, float speed);
    bool initWithAction(ActionInterval* action, float speed);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return mInner->isDone(); }
    void stop() override;
    Speed* clone() const override;
    /// The reversed inner action at the same speed, or null when it has none.
    Speed* reverse() const override;

    /// May be changed while the action runs.
    void setSpeed(float speed) { mSpeed = speed; }
    float getSpeed() const { return mSpeed; }
    ActionInterval* getInnerAction() const { return mInner.get(); }

    Speed() = default;

private:
    RefPtr<ActionInterval> mInner;
    float mSpeed = 1.0f;
};

}  // namespace engine
