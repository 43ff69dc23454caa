// Scale interpolation: start * (1 - t) + end * t per axis, so both ends are exact. The "by"
// form computes its end factors from the start when it runs.
#include "engine/actions/ScaleTo.h"

#include "engine/scene/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleasedWith<ScaleTo>(
        [&](ScaleTo& action) { return action.initWithDuration(duration, scaleX, scaleY); });
}

bool ScaleTo::initWithDuration(float duration, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(duration);
    mEndX = scaleX;
    mEndY = scaleY;
    return true;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without a target the start scales keep their earlier values; update() then writes nothing.
    if (!target) return;
    mStartX = target->getScaleX();
    mStartY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!mTarget) return;
    // A t outside [0, 1] is not clamped, so an overshooting ease carries the scale past its end: 1
    // to 2 at t = 1.1 gives 2.1.
    mTarget->setScaleX(mStartX * (1.0f - t) + mEndX * t);
    mTarget->setScaleY(mStartY * (1.0f - t) + mEndY * t);
}

ScaleTo* ScaleTo::clone() const {
    return create(mDuration, mEndX, mEndY);
}

ScaleBy* ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleasedWith<ScaleBy>(
        [&](ScaleBy& action) { return action.initWithDuration(duration, factorX, factorY); });
}

bool ScaleBy::initWithDuration(float duration, float factorX, float factorY) {
    // This stores the factors as end scales only for now; startWithTarget() replaces them with
    // start times factor.
    ScaleTo::initWithDuration(duration, factorX, factorY);
    mFactorX = factorX;
    mFactorY = factorY;
    return true;
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scales captured by the base call. A start of 1.5 with factor 2 ends at 3; a
    // second run from 3 ends at 6, because the factors themselves stay unchanged.
    mEndX = mStartX * mFactorX;
    mEndY = mStartY * mFactorY;
}

ScaleBy* ScaleBy::clone() const {
    // Passes the factors, since mEndX and mEndY hold absolute scales once the action has started.
    return create(mDuration, mFactorX, mFactorY);
}

ScaleBy* ScaleBy::reverse() const {
    // A zero factor has no inverse, and one on either axis rules out the whole reverse. Otherwise
    // factor 4 reverses to 0.25.
    if (mFactorX == 0.0f || mFactorY == 0.0f) return nullptr;
    return create(mDuration, 1.0f / mFactorX, 1.0f / mFactorY);
}

}  // namespace engine
