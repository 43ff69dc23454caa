/*
 * Ties the exponential curves to actions that wrap an inner action. The helper builds each ease,
 * the ease members forward progress to the curve functions, and clone and reverse build new
 * wrappers around a copied or reversed inner action.
 */
#include "engine/actions/EaseExponential.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

namespace {
template <class T>
T* createEase(ActionInterval* action) {
    // Checked before allocating, so a missing inner action leaves no half-built ease behind.
    if (!action) return nullptr;
    auto* ease = new T();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}
}  // namespace

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return createEase<EaseExponentialIn>(action);
}

float EaseExponentialIn::ease(float t) const { return ease::exponentialIn(t); }

EaseExponentialIn* EaseExponentialIn::clone() const { return create(mInner->clone()); }

// The out curve is the in curve mirrored in time and value: at 0.5 they give 0.03125 and 0.96875,
// so the reversed action passes through the same states backwards.
ActionEase* EaseExponentialIn::reverse() const { return EaseExponentialOut::create(reversedInner()); }

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return createEase<EaseExponentialOut>(action);
}

float EaseExponentialOut::ease(float t) const { return ease::exponentialOut(t); }

EaseExponentialOut* EaseExponentialOut::clone() const { return create(mInner->clone()); }

ActionEase* EaseExponentialOut::reverse() const { return EaseExponentialIn::create(reversedInner()); }

EaseExponentialInOut* EaseExponentialInOut::create(ActionInterval* action) {
    return createEase<EaseExponentialInOut>(action);
}

float EaseExponentialInOut::ease(float t) const { return ease::exponentialInOut(t); }

EaseExponentialInOut* EaseExponentialInOut::clone() const { return create(mInner->clone()); }

// The in-out curve is symmetric about its midpoint, so it is kept and only the inner action is
// reversed.
ActionEase* EaseExponentialInOut::reverse() const { return EaseExponentialInOut::create(reversedInner()); }

}  // namespace engine
