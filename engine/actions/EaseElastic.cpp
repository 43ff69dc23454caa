#include "engine/actions/EaseElastic.h"

namespace engine {

namespace {
template <class T>
T* createEase(ActionInterval* action, float period) {
    if (!action) return nullptr;
    auto* ease = new T();
    ease->initWithAction(action, period);
    ease->autorelease();
    return ease;
}
}  // namespace

bool EaseElastic::initWithAction(ActionInterval* action, float period) {
    mPeriod = period;
    return ActionEase::initWithAction(action);
}

EaseElasticIn* EaseElasticIn::create(ActionInterval* action, float period) {
    return createEase<EaseElasticIn>(action, period);
}

float EaseElasticIn::ease(float t) const { return ease::elasticIn(t, mPeriod); }

EaseElasticIn* EaseElasticIn::clone() const { return create(mInner->clone(), mPeriod); }

ActionEase* EaseElasticIn::reverse() const { return EaseElasticOut::create(reversedInner(), mPeriod); }

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    return createEase<EaseElasticOut>(action, period);
}

float EaseElasticOut::ease(float t) const { return ease::elasticOut(t, mPeriod); }

EaseElasticOut* EaseElasticOut::clone() const { return create(mInner->clone(), mPeriod); }

ActionEase* EaseElasticOut::reverse() const { return EaseElasticIn::create(reversedInner(), mPeriod); }

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* action, float period) {
    return createEase<EaseElasticInOut>(action, period);
}

float EaseElasticInOut::ease(float t) const { return ease::elasticInOut(t, mPeriod); }

EaseElasticInOut* EaseElasticInOut::clone() const { return create(mInner->clone(), mPeriod); }

ActionEase* EaseElasticInOut::reverse() const { return EaseElasticInOut::create(reversedInner(), mPeriod); }

}  // namespace engine
