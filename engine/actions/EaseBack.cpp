/*
 * Ties the back curves to actions that wrap an inner action and reshape its progress. Creation,
 * cloning and reversing all pass through one helper, so they share its null check and autorelease.
 */
#include "engine/actions/EaseBack.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

namespace {
template <class T>
T* createEase(ActionInterval* action) {
    if (!action) return nullptr;
    auto* ease = new T();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}
}  // namespace

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createEase<EaseBackIn>(action); }

// A name before :: is looked up among namespaces and types only, so ease:: means the namespace
// even inside a member called ease.
float EaseBackIn::ease(float t) const { return ease::backIn(t); }

EaseBackIn* EaseBackIn::clone() const { return create(mInner->clone()); }

// Backwards, an in curve becomes 1 - in(1 - t), which is the out curve: at 0.5 they give about
// -0.088 and 1.088.
ActionEase* EaseBackIn::reverse() const { return EaseBackOut::create(reversedInner()); }

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createEase<EaseBackOut>(action); }

float EaseBackOut::ease(float t) const { return ease::backOut(t); }

EaseBackOut* EaseBackOut::clone() const { return create(mInner->clone()); }

ActionEase* EaseBackOut::reverse() const { return EaseBackIn::create(reversedInner()); }

EaseBackInOut* EaseBackInOut::create(ActionInterval* action) { return createEase<EaseBackInOut>(action); }

float EaseBackInOut::ease(float t) const { return ease::backInOut(t); }

EaseBackInOut* EaseBackInOut::clone() const { return create(mInner->clone()); }

ActionEase* EaseBackInOut::reverse() const { return EaseBackInOut::create(reversedInner()); }

}  // namespace engine
