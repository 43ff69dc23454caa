// Ease base and the rate eases (curves in EaseCurves). The rate eases' reverses swap in and out:
// the exact mirror of t^rate is 1 - (1 - t)^rate, which ease-out approximates with the same
// shape (slow at the same end of the motion).
#include "engine/actions/ActionEase.h"

#include "engine/actions/EaseCurves.h"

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

void ActionEase::update(float t) { mInner->update(ease(t)); }

void ActionEase::stop() {
    mInner->stop();
    ActionInterval::stop();
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    mRate = rate;
    return ActionEase::initWithAction(action);
}

namespace {
template <class T>
T* createRateEase(ActionInterval* action, float rate) {
    if (!action) return nullptr;
    auto* ease = new T();
    ease->initWithAction(action, rate);
    ease->autorelease();
    return ease;
}
}  // namespace

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createRateEase<EaseIn>(action, rate); }

float EaseIn::ease(float t) const { return ease::rateIn(t, mRate); }

EaseIn* EaseIn::clone() const { return create(mInner->clone(), mRate); }

ActionEase* EaseIn::reverse() const { return EaseOut::create(reversedInner(), mRate); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createRateEase<EaseOut>(action, rate); }

float EaseOut::ease(float t) const { return ease::rateOut(t, mRate); }

EaseOut* EaseOut::clone() const { return create(mInner->clone(), mRate); }

ActionEase* EaseOut::reverse() const { return EaseIn::create(reversedInner(), mRate); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) { return createRateEase<EaseInOut>(action, rate); }

float EaseInOut::ease(float t) const { return ease::rateInOut(t, mRate); }

EaseInOut* EaseInOut::clone() const { return create(mInner->clone(), mRate); }

ActionEase* EaseInOut::reverse() const { return EaseInOut::create(reversedInner(), mRate); }

}  // namespace engine
