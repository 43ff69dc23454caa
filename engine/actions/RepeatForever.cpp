// RepeatForever drives its inner action by steps. After a step that finishes the inner action,
// the overshoot (its elapsed time minus its duration) is fed as the first step of the restarted
// round, which may finish it again; the loop ends when a round is left unfinished, the
// repeat was stopped, or kMaxRoundsPerStep rounds ran (then only the remainder modulo one round
// carries).
#include "engine/actions/RepeatForever.h"

#include <cmath>

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) return nullptr;
    return createAutoreleasedWith<RepeatForever>([&](RepeatForever& repeat) { return repeat.initWithAction(action); });
}

bool RepeatForever::initWithAction(ActionInterval* action) {
    mInner = action;
    return action != nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    mStopped = false;
    mInner->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (mStopped) return;
    mInner->step(dt);
    for (unsigned round = 1; mInner->isDone() && !mStopped; ++round) {
        const float duration = mInner->getDuration();
        float overshoot = mInner->getElapsed() - duration;
        mInner->stop();
        mInner->startWithTarget(mTarget);
        if (mStopped || duration <= 0.0f) return;
        if (round >= kMaxRoundsPerStep) overshoot = std::fmod(overshoot, duration);
        mInner->step(overshoot);
    }
}

void RepeatForever::stop() {
    const bool wasRunning = !mStopped;
    mStopped = true;
    if (wasRunning) mInner->stop();
    Action::stop();
}

RepeatForever* RepeatForever::clone() const {
    return create(mInner->clone());
}

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* back = mInner->reverse();
    return back ? create(back) : nullptr;
}

}  // namespace engine
