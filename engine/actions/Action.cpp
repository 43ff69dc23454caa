/*
 * Gives actions their shared timing: step() turns the time run so far into a progress value and
 * passes it to the virtual update(), where subclasses make their change. Starting an interval or
 * instant action rewinds it, so a finished one can run again.
 */
#include "engine/actions/Action.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    mTarget = target;
    mOriginalTarget = target;
}

void Action::stop() {
    // mOriginalTarget is kept, since ActionManager::removeAction finds an action's record through
    // it.
    mTarget = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

bool ActionInterval::initWithDuration(float duration) {
    mDuration = duration;
    mElapsed = 0.0f;
    mDone = false;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mElapsed = 0.0f;
    mDone = false;
}

void ActionInterval::step(float dt) {
    if (mDone) return;
    mElapsed += dt;
    // With a duration of 2 and 0.5 seconds elapsed, t is 0.25; a duration of 0 skips the division
    // and ends at once.
    float t = mDuration > 0.0f ? mElapsed / mDuration : 1.0f;
    if (t >= 1.0f) {
        t = 1.0f;
        mDone = true;
    }
    update(std::max(t, 0.0f));
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    mDone = false;
}

void ActionInstant::step(float) {
    if (mDone) return;
    // Set before update(), so a nested step() made from there returns without a second run.
    mDone = true;
    update(1.0f);
}

}  // namespace engine
