#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

/// Base of the eases: wraps an interval action (retained) and runs it with an eased progress,
/// inner->update(ease(t)). It is itself an interval action with the inner duration.
class ActionEase : public ActionInterval {
public:
    /// Takes `action`; false without one.
    bool initWithAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionEase* clone() const override = 0;
    /// None by default; the eases return the mirrored ease of the reversed inner action.
    ActionEase* reverse() const override { return nullptr; }

    /// The eased progress for `t` (0 at the start, 1 at the end).
    virtual float ease(float t) const = 0;
    ActionInterval* getInnerAction() const { return mInner.get(); }

protected:
    ActionEase() = default;
    /// The reversed inner action (autoreleased), or null when it has none.
    ActionInterval* reversedInner() const { return mInner->reverse(); }

    RefPtr<ActionInterval> mInner;
};

/// An ease with a rate (an exponent).
class EaseRateAction : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float rate);
    float getRate() const { return mRate; }
    void setRate(float rate) { mRate = rate; }

protected:
    EaseRateAction() = default;
    float mRate = 1.0f;
};

/// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    /// An autoreleased ease-in of `action` (null without one).
    static EaseIn* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseIn* clone() const override;
    /// An ease-out of the reversed inner action with the same rate (the slow part stays at the
    /// same end of the motion); null when the inner action has no reverse.
    ActionEase* reverse() const override;

    EaseIn() = default;
};

/// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    /// An autoreleased ease-out of `action` (null without one).
    static EaseOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseOut* clone() const override;
    /// An ease-in of the reversed inner action with the same rate; null when it has no reverse.
    ActionEase* reverse() const override;

    EaseOut() = default;
};

/// Starts and ends slowly: t < 0.5 ? 0.5 (2t)^rate : 1 - 0.5 (2 - 2t)^rate.
class EaseInOut : public EaseRateAction {
public:
    /// An autoreleased ease-in-out of `action` (null without one).
    static EaseInOut* create(ActionInterval* action, float rate);
    float ease(float t) const override;
    EaseInOut* clone() const override;
    /// The same ease of the reversed inner action (the curve is symmetric).
    ActionEase* reverse() const override;

    EaseInOut() = default;
};

}  // namespace engine
