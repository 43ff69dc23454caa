/*
 * Ties the bounce curves to actions that wrap an inner action. A clone wraps a copy of the inner
 * action in the same curve, while a reverse wraps the reversed inner action in the mirrored curve.
 */
#include "engine/actions/EaseBounce.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

namespace {
template <class T>
T* createEase(ActionInterval* action) {
    // Clone and reverse also arrive here, so an inner action that yields null gives a null ease.
    if (!action) return nullptr;
    auto* ease = new T();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}
}  // namespace

EaseBounceIn* EaseBounceIn::create(ActionInterval* action) { return createEase<EaseBounceIn>(action); }

float EaseBounceIn::ease(float t) const { return ease::bounceIn(t); }

EaseBounceIn* EaseBounceIn::clone() const { return create(mInner->clone()); }

// In and out must swap for the motion to retrace itself: at 0.5 they give 0.234375 and 0.765625,
// which add up to 1.
ActionEase* EaseBounceIn::reverse() const { return EaseBounceOut::create(reversedInner()); }

EaseBounceOut* EaseBounceOut::create(ActionInterval* action) { return createEase<EaseBounceOut>(action); }

float EaseBounceOut::ease(float t) const { return ease::bounceOut(t); }

EaseBounceOut* EaseBounceOut::clone() const { return create(mInner->clone()); }

ActionEase* EaseBounceOut::reverse() const { return EaseBounceIn::create(reversedInner()); }

EaseBounceInOut* EaseBounceInOut::create(ActionInterval* action) { return createEase<EaseBounceInOut>(action); }

float EaseBounceInOut::ease(float t) const { return ease::bounceInOut(t); }

EaseBounceInOut* EaseBounceInOut::clone() const { return create(mInner->clone()); }

// In-out is its own mirror, so only the inner action changes.
ActionEase* EaseBounceInOut::reverse() const { return EaseBounceInOut::create(reversedInner()); }

}  // namespace engine
