#pragma once

#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"
#include "engine/base/Selectors.h"

namespace engine {

/// An instant action that calls a function: a member function on a target object, or a
/// std::function. The target object is retained for the life of the action.
///
/// The call may stop actions of the node (the sequence that called it included) or remove the
/// node: the action keeps itself alive during the call and touches nothing afterwards.
class CallFunc : public ActionInstant {
public:
    /// An autoreleased call of `(target->*selector)()`; null when either is missing.
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    /// An autoreleased call of `function`; null when it is empty.
    static CallFunc* create(std::function<void()> function);
    bool initWithTarget(Ref* target, SEL_CallFunc selector);
    bool initWithFunction(std::function<void()> function);
    ~CallFunc() override;

    /// Makes the call (once per run: the action's single update).
    void update(float t) override;
    CallFunc* clone() const override;
    /// The same call.
    CallFunc* reverse() const override { return clone(); }

    /// The object whose member is called (retained while the action lives), or null.
    Ref* getCallbackTarget() const { return mCallbackTarget; }

    CallFunc() = default;

protected:
    /// Runs the callback; subclasses pass their arguments. `node` is the action's target at the
    /// time of the update.
    virtual void execute(Node* node);
    /// Replaces the callback target (retained).
    void setCallbackTarget(Ref* target);

private:
    Ref* mCallbackTarget = nullptr;
    SEL_CallFunc mSelector = nullptr;
    std::function<void()> mFunction;
};

/// A call that receives the node running the action: `(target->*selector)(node)` or a
/// std::function taking the node.
class CallFuncN : public CallFunc {
public:
    /// An autoreleased call of `(target->*selector)(node)`; null when either is missing.
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);
    /// An autoreleased call of `function(node)`; null when it is empty.
    static CallFuncN* create(std::function<void(Node*)> function);
    bool initWithTarget(Ref* target, SEL_CallFuncN selector);
    bool initWithFunction(std::function<void(Node*)> function);

    CallFuncN* clone() const override;
    CallFuncN* reverse() const override { return clone(); }

    CallFuncN() = default;

protected:
    void execute(Node* node) override;

private:
    SEL_CallFuncN mSelector = nullptr;
    std::function<void(Node*)> mFunction;
};

/// A call with an object argument: `(target->*selector)(object)`. The object (may be null) is
/// retained for the life of the action.
class CallFuncO : public CallFunc {
public:
    /// An autoreleased call of `(target->*selector)(object)`; null when target or selector is
    /// missing.
    static CallFuncO* create(Ref* target, SEL_CallFuncO selector, Ref* object);
    bool initWithTarget(Ref* target, SEL_CallFuncO selector, Ref* object);
    ~CallFuncO() override;

    CallFuncO* clone() const override;
    CallFuncO* reverse() const override { return clone(); }

    /// The object passed to the call (retained while the action lives).
    Ref* getObject() const { return mObject; }

    CallFuncO() = default;

protected:
    void execute(Node* node) override;

private:
    SEL_CallFuncO mSelector = nullptr;
    Ref* mObject = nullptr;
};

}  // namespace engine
