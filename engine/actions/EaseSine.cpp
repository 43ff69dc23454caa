/*
 * Wraps an interval action so that its progress follows a sine curve. The three eases share one
 * factory; cloning copies the inner action, while reversing pairs the reversed inner action with
 * the mirrored curve, so in and out swap and in-out, being symmetric, keeps its own type.
 */
#include "engine/actions/EaseSine.h"

#include "engine/actions/EaseCurves.h"

namespace engine {

namespace {
template <class T>
T* createEase(ActionInterval* action) {
    // Null passes through as null, so reverse() also gives null when reversedInner() does.
    if (!action) return nullptr;
    auto* ease = new T();
    ease->initWithAction(action);
    ease->autorelease();
    return ease;
}
}  // namespace

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createEase<EaseSineIn>(action); }

float EaseSineIn::ease(float t) const { return ease::sineIn(t); }

EaseSineIn* EaseSineIn::clone() const { return create(mInner->clone()); }

ActionEase* EaseSineIn::reverse() const { return EaseSineOut::create(reversedInner()); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createEase<EaseSineOut>(action); }

float EaseSineOut::ease(float t) const { return ease::sineOut(t); }

EaseSineOut* EaseSineOut::clone() const { return create(mInner->clone()); }

ActionEase* EaseSineOut::reverse() const { return EaseSineIn::create(reversedInner()); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createEase<EaseSineInOut>(action); }

float EaseSineInOut::ease(float t) const { return ease::sineInOut(t); }

EaseSineInOut* EaseSineInOut::clone() const { return create(mInner->clone()); }

ActionEase* EaseSineInOut::reverse() const { return EaseSineInOut::create(reversedInner()); }

}  // namespace engine
