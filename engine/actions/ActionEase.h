#pragma once

#include "engine/actions/Action.h"
#include "engine/actions/EaseCurves.h"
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

/// Which curve of a family of three an ease follows.
enum class EaseKind { In, Out, InOut };

/// The kind whose curve is the mirror of `kind`'s: in and out swap, in-out stays.
constexpr EaseKind mirrorOf(EaseKind kind) {
    return kind == EaseKind::In ? EaseKind::Out : kind == EaseKind::Out ? EaseKind::In : EaseKind::InOut;
}

namespace ease {

/// An autoreleased `T` around `action`, set up with initWithAction(action, parameters...); null
/// without an action.
template <class T, class... Parameters>
T* createAround(ActionInterval* action, Parameters... parameters) {
    if (!action) return nullptr;
    return createAutoreleasedWith<T>([&](T& created) { return created.initWithAction(action, parameters...); });
}

/// `Family`'s curve of kind `Kind` at `t`.
template <class Family, EaseKind Kind, class... Parameters>
float curveOf(float t, Parameters... parameters) {
    if constexpr (Kind == EaseKind::In) {
        return Family::in(t, parameters...);
    } else if constexpr (Kind == EaseKind::Out) {
        return Family::out(t, parameters...);
    } else {
        return Family::inOut(t, parameters...);
    }
}

}  // namespace ease

/// An ease that follows one curve of `Family`, a type naming three curves float(float t): `in`,
/// `out` and `inOut`. Its reverse is the ease of the mirrored kind on the reversed inner action.
template <class Family, EaseKind Kind>
class CurveEase : public ActionEase {
public:
    /// An autoreleased ease of `action` (null without one).
    static CurveEase* create(ActionInterval* action) { return ease::createAround<CurveEase>(action); }
    float ease(float t) const override { return ease::curveOf<Family, Kind>(t); }
    CurveEase* clone() const override { return create(mInner->clone()); }
    /// The ease of the mirrored kind on the reversed inner action; null when the inner action has
    /// no reverse.
    ActionEase* reverse() const override { return CurveEase<Family, mirrorOf(Kind)>::create(reversedInner()); }

    CurveEase() = default;
};

/// An ease with one parameter that follows one curve of `Family`, whose three curves `in`, `out`
/// and `inOut` are float(float t, float parameter). `Base` holds the parameter (initWithAction(
/// action, parameter), a protected parameter(), and kDefaultParameter where there is a default).
/// Its reverse is the ease of the mirrored kind, with the same parameter, on the reversed inner
/// action.
template <class Base, class Family, EaseKind Kind>
class ParameterCurveEase : public Base {
public:
    /// An autoreleased ease of `action` with `parameter` (null without an action).
    static ParameterCurveEase* create(ActionInterval* action, float parameter = Base::kDefaultParameter) {
        return ease::createAround<ParameterCurveEase>(action, parameter);
    }
    float ease(float t) const override { return ease::curveOf<Family, Kind>(t, this->parameter()); }
    ParameterCurveEase* clone() const override { return create(this->mInner->clone(), this->parameter()); }
    /// The ease of the mirrored kind with the same parameter on the reversed inner action; null
    /// when the inner action has no reverse.
    ActionEase* reverse() const override {
        return ParameterCurveEase<Base, Family, mirrorOf(Kind)>::create(this->reversedInner(), this->parameter());
    }

    ParameterCurveEase() = default;
};

/// An ease with a rate (an exponent).
class EaseRateAction : public ActionEase {
public:
    /// Takes `action` and the exponent `rate`; false without an action.
    bool initWithAction(ActionInterval* action, float rate);
    /// The exponent of the curve.
    float getRate() const { return mRate; }
    void setRate(float rate) { mRate = rate; }

protected:
    EaseRateAction() = default;
    float parameter() const { return mRate; }

    float mRate = 1.0f;
};

/// The rate curves: in starts slowly, t^rate; out ends slowly, t^(1/rate); in-out starts and ends
/// slowly, t < 0.5 ? 0.5 (2t)^rate : 1 - 0.5 (2 - 2t)^rate. The exact mirror of t^rate is
/// 1 - (1 - t)^rate; out stands in for it with the slow part at the same end of the motion.
struct RateCurves {
    static constexpr float (*in)(float, float) = ease::rateIn;
    static constexpr float (*out)(float, float) = ease::rateOut;
    static constexpr float (*inOut)(float, float) = ease::rateInOut;
};

using EaseIn = ParameterCurveEase<EaseRateAction, RateCurves, EaseKind::In>;
using EaseOut = ParameterCurveEase<EaseRateAction, RateCurves, EaseKind::Out>;
using EaseInOut = ParameterCurveEase<EaseRateAction, RateCurves, EaseKind::InOut>;

}  // namespace engine
