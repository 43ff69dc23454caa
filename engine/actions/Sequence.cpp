// Sequence: the parts are laid end to end on the sequence's own time line (seconds from its
// start). update(t) turns t into a time, then walks from the current part: every part whose end
// the time has reached is started if needed, finished with update(1) and stopped; the part the
// time lies in is started if needed and gets its local progress. At t >= 1 every remaining part
// is finished (so rounding in the summed durations never leaves a part unfinished). Time only
// moves forward: a later update with an earlier time (an overshooting ease) updates the current
// part with its clamped local progress and never reopens finished parts.
#include "engine/actions/Sequence.h"

#include <algorithm>

namespace engine {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleasedWith<Sequence>([&](Sequence& sequence) { return sequence.initWithActions(actions); });
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    mParts.clear();
    float time = 0.0f;
    for (FiniteTimeAction* action : actions) {
        if (!action) continue;
        const float duration = std::max(action->getDuration(), 0.0f);
        mParts.push_back(Part{RefPtr<FiniteTimeAction>(action), time, duration, false});
        time += duration;
    }
    return ActionInterval::initWithDuration(time);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    for (Part& part : mParts) part.started = false;
    mCurrent = 0;
    mStopped = false;
}

void Sequence::update(float t) {
    const bool atEnd = t >= 1.0f || mDuration <= 0.0f;
    const float time = t * mDuration;
    while (mCurrent < mParts.size() && !mStopped) {
        Part& part = mParts[mCurrent];
        FiniteTimeAction* action = part.action.get();
        if (!part.started) {
            part.started = true;
            action->startWithTarget(mTarget);
            if (mStopped) return;
        }
        if (atEnd || time >= part.start + part.duration) {
            action->update(1.0f);
            if (mStopped) return;
            action->stop();
            ++mCurrent;
            continue;
        }
        const float local = part.duration > 0.0f ? (time - part.start) / part.duration : 1.0f;
        action->update(std::clamp(local, 0.0f, 1.0f));
        return;
    }
}

void Sequence::stop() {
    const bool wasRunning = !mStopped;
    mStopped = true;
    if (wasRunning && mCurrent < mParts.size() && mParts[mCurrent].started) mParts[mCurrent].action->stop();
    ActionInterval::stop();
}

std::vector<FiniteTimeAction*> Sequence::parts() const {
    std::vector<FiniteTimeAction*> result;
    result.reserve(mParts.size());
    for (const Part& part : mParts) result.push_back(part.action.get());
    return result;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (FiniteTimeAction* action : parts()) copies.push_back(action->clone());
    return create(copies);
}

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = mParts.rbegin(); it != mParts.rend(); ++it) {
        FiniteTimeAction* back = it->action->reverse();
        if (!back) return nullptr;
        reversed.push_back(back);
    }
    return create(reversed);
}

}  // namespace engine
