// Repeat: t * times is the number of rounds run so far. Every whole round not yet finished
// gets update(1), stop() and (unless it was the last) a fresh start; the fraction left is the
// progress of the round under way. At t >= 1 all rounds finish.
#include "engine/actions/Repeat.h"

#include <algorithm>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) return nullptr;
    return createAutoreleasedWith<Repeat>([&](Repeat& repeat) { return repeat.initWithAction(action, times); });
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (!action) return false;
    mInner = action;
    mTimes = times;
    return ActionInterval::initWithDuration(std::max(action->getDuration(), 0.0f) * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mCompleted = 0;
    mStopped = false;
    if (mInner && mTimes > 0) mInner->startWithTarget(target);
}

void Repeat::update(float t) {
    if (!mInner) return;
    const bool atEnd = t >= 1.0f || mDuration <= 0.0f;
    const float rounds = t * static_cast<float>(mTimes);
    while (mCompleted < mTimes && !mStopped) {
        if (!atEnd && rounds < static_cast<float>(mCompleted + 1)) break;
        mInner->update(1.0f);
        if (mStopped) return;
        mInner->stop();
        ++mCompleted;
        if (mCompleted < mTimes) mInner->startWithTarget(mTarget);
    }
    if (mStopped || mCompleted >= mTimes) return;
    mInner->update(std::clamp(rounds - static_cast<float>(mCompleted), 0.0f, 1.0f));
}

void Repeat::stop() {
    const bool wasRunning = !mStopped;
    mStopped = true;
    if (wasRunning && mInner && mCompleted < mTimes) mInner->stop();
    ActionInterval::stop();
}

Repeat* Repeat::clone() const {
    return create(mInner->clone(), mTimes);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* back = mInner->reverse();
    return back ? create(back, mTimes) : nullptr;
}

}  // namespace engine
