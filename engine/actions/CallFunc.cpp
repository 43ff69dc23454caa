// Callback actions. update() holds a reference to the action while the callback runs, because
// the callback may stop the action (or the sequence owning it) or remove its node, which can
// drop the last other references; the node is read before the call and nothing is touched after
// it.
#include "engine/actions/CallFunc.h"

#include <utility>

namespace engine {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    return createAutoreleasedWith<CallFunc>([&](CallFunc& action) { return action.initWithTarget(target, selector); });
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleasedWith<CallFunc>(
        [&](CallFunc& action) { return action.initWithFunction(std::move(function)); });
}

CallFunc::~CallFunc() {
    // Null stands for no new target, so this only releases the one held.
    setCallbackTarget(nullptr);
}

bool CallFunc::initWithTarget(Ref* target, SEL_CallFunc selector) {
    if (!target || !selector) return false;
    setCallbackTarget(target);
    mSelector = selector;
    return true;
}

bool CallFunc::initWithFunction(std::function<void()> function) {
    if (!function) return false;
    mFunction = std::move(function);
    return true;
}

void CallFunc::setCallbackTarget(Ref* target) {
    // The new target is retained before the old one is released. If both are the same object and
    // the action holds its last reference, the reverse order would destroy it before it is stored
    // again.
    if (target) target->retain();
    if (mCallbackTarget) mCallbackTarget->release();
    mCallbackTarget = target;
}

void CallFunc::update(float) {
    RefPtr<CallFunc> keepAlive(this);
    // execute is virtual, so the subclasses share this update and its keep-alive, and override
    // only how the arguments are passed.
    execute(mTarget);
}

void CallFunc::execute(Node*) {
    // A function takes precedence over a selector if both were set; an action given neither does
    // nothing.
    if (mFunction) {
        mFunction();
    } else if (mCallbackTarget && mSelector) {
        // This second reference keeps the object alive until its member returns, even if the
        // callback gives the action another target and so drops the action's own reference.
        RefPtr<Ref> target(mCallbackTarget);
        (target.get()->*mSelector)();
    }
}

CallFunc* CallFunc::clone() const {
    // Copying a std::function also copies what it captured by value, so the clone has its own copy
    // of that state.
    if (mFunction) return create(mFunction);
    return create(mCallbackTarget, mSelector);
}

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    return createAutoreleasedWith<CallFuncN>(
        [&](CallFuncN& action) { return action.initWithTarget(target, selector); });
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleasedWith<CallFuncN>(
        [&](CallFuncN& action) { return action.initWithFunction(std::move(function)); });
}

bool CallFuncN::initWithTarget(Ref* target, SEL_CallFuncN selector) {
    if (!target || !selector) return false;
    setCallbackTarget(target);
    // This is the class's own mSelector, separate from the private one in CallFunc, which stays
    // null here. That is why execute and clone must both be overridden.
    mSelector = selector;
    return true;
}

bool CallFuncN::initWithFunction(std::function<void(Node*)> function) {
    if (!function) return false;
    mFunction = std::move(function);
    return true;
}

void CallFuncN::execute(Node* node) {
    if (mFunction) {
        mFunction(node);
    } else if (getCallbackTarget() && mSelector) {
        RefPtr<Ref> target(getCallbackTarget());
        (target.get()->*mSelector)(node);
    }
}

CallFuncN* CallFuncN::clone() const {
    if (mFunction) return create(mFunction);
    return create(getCallbackTarget(), mSelector);
}

CallFuncO* CallFuncO::create(Ref* target, SEL_CallFuncO selector, Ref* object) {
    return createAutoreleasedWith<CallFuncO>(
        [&](CallFuncO& action) { return action.initWithTarget(target, selector, object); });
}

CallFuncO::~CallFuncO() {
    if (mObject) mObject->release();
}

bool CallFuncO::initWithTarget(Ref* target, SEL_CallFuncO selector, Ref* object) {
    if (!target || !selector) return false;
    setCallbackTarget(target);
    mSelector = selector;
    // Same order as in setCallbackTarget, so passing the object already held cannot free it. A
    // null object is accepted and later handed to the selector as null.
    if (object) object->retain();
    if (mObject) mObject->release();
    mObject = object;
    return true;
}

void CallFuncO::execute(Node*) {
    // Covers an action that was constructed but never successfully initialised: running it makes
    // no call.
    if (!getCallbackTarget() || !mSelector) return;
    RefPtr<Ref> target(getCallbackTarget());
    // Held locally for the same reason as the target: the argument must outlive the call even if
    // the callback replaces it in the action.
    RefPtr<Ref> object(mObject);
    (target.get()->*mSelector)(object.get());
}

CallFuncO* CallFuncO::clone() const {
    // The clone retains the same target and object again; neither is duplicated.
    return create(getCallbackTarget(), mSelector, mObject);
}

}  // namespace engine
