/*
 * Scales the time given to an inner interval action, and passes starting and stopping on to it.
 * initWithAction() with a non-null action must come before any of these calls.
 */
#include "engine/actions/Speed.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float speed) {
    if (!action) return nullptr;
    return createAutoreleasedWith<Speed>([&](Speed& result) { return result.initWithAction(action, speed); });
}

bool Speed::initWithAction(ActionInterval* action, float speed) {
    mInner = action;
    mSpeed = speed;
    return action != nullptr;
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mInner->startWithTarget(target);
}

void Speed::step(float dt) {
    // The factor is read at each step: at speed 2, a dt of 0.1 advances the inner action by 0.2.
    mInner->step(dt * mSpeed);
}

void Speed::stop() {
    mInner->stop();
    Action::stop();
}

Speed* Speed::clone() const {
    return create(mInner->clone(), mSpeed);
}

Speed* Speed::reverse() const {
    ActionInterval* back = mInner->reverse();
    return back ? create(back, mSpeed) : nullptr;
}

}  // namespace engine
