/*
 * Turns a node by a fixed angle, measured from the rotation it has at each start.
 */
#include "engine/actions/RotateBy.h"

#include "engine/scene/Node.h"

namespace engine {

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleasedWith<RotateBy>(
        [&](RotateBy& action) { return action.initWithDuration(duration, degrees); });
}

bool RotateBy::initWithDuration(float duration, float degrees) {
    ActionInterval::initWithDuration(duration);
    mTurn = degrees;
    return true;
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) mStartAngle = target->getRotation();
}

void RotateBy::update(float t) {
    // The sum is not wrapped to one turn: from 350 by 20 ends at 370, so turns beyond 360 degrees
    // play in full.
    if (mTarget) mTarget->setRotation(mStartAngle + mTurn * t);
}

RotateBy* RotateBy::clone() const {
    return create(mDuration, mTurn);
}

RotateBy* RotateBy::reverse() const {
    return create(mDuration, -mTurn);
}

}  // namespace engine
