// Ease base and the rate eases' parameter (curves in EaseCurves, the eases in ActionEase.h).
#include "engine/actions/ActionEase.h"

namespace engine {

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) return false;
    mInner = action;
    return ActionInterval::initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mInner->startWithTarget(target);
}

void ActionEase::update(float t) {
    mInner->update(ease(t));
}

void ActionEase::stop() {
    mInner->stop();
    ActionInterval::stop();
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    mRate = rate;
    return ActionEase::initWithAction(action);
}

}  // namespace engine
