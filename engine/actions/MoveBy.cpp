// Straight-line moves. The "to" form interpolates start * (1 - t) + end * t, which lands
// exactly on both ends; the "by" form adds delta * t to the start.
#include "engine/actions/MoveBy.h"

#include "engine/scene/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return createAutoreleasedWith<MoveBy>([&](MoveBy& action) { return action.initWithDuration(duration, delta); });
}

bool MoveBy::initWithDuration(float duration, const Vec2& delta) {
    ActionInterval::initWithDuration(duration);
    mDelta = delta;
    return true;
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The start is taken afresh on each run, so running the action again moves on from where the
    // node is then.
    if (target) mStart = target->getPosition();
}

void MoveBy::update(float t) {
    // Computed from the start rather than added to the current position, so steps don't accumulate
    // error: start x 10, delta x 100, t = 0.25 gives 35.
    if (mTarget) mTarget->setPosition(mStart + mDelta * t);
}

MoveBy* MoveBy::clone() const {
    return create(mDuration, mDelta);
}

MoveBy* MoveBy::reverse() const {
    return create(mDuration, -mDelta);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleasedWith<MoveTo>([&](MoveTo& action) { return action.initWithDuration(duration, position); });
}

bool MoveTo::initWithDuration(float duration, const Vec2& position) {
    // The zero delta is a placeholder; the real one needs the start position and is set in
    // startWithTarget().
    MoveBy::initWithDuration(duration, Vec2());
    mEnd = position;
    return true;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Must follow the base call, which captures mStart. MoveTo's own update() blends the two ends
    // and does not read mDelta.
    mDelta = mEnd - mStart;
}

void MoveTo::update(float t) {
    if (mTarget) mTarget->setPosition(mStart * (1.0f - t) + mEnd * t);
}

MoveTo* MoveTo::clone() const {
    return create(mDuration, mEnd);
}

}  // namespace engine
