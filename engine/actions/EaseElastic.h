#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseCurves.h"

namespace engine {

/// Base of the elastic eases: the period of the oscillation, as a fraction of the duration.
class EaseElastic : public ActionEase {
public:
    /// The period when none is given.
    static constexpr float kDefaultParameter = ease::kDefaultElasticPeriod;

    /// Takes `action` and the oscillation's `period` (a fraction of the duration); false without
    /// an action.
    bool initWithAction(ActionInterval* action, float period);
    /// The oscillation's period, as a fraction of the duration.
    float getPeriod() const { return mPeriod; }
    void setPeriod(float period) { mPeriod = period; }

protected:
    EaseElastic() = default;
    float parameter() const { return mPeriod; }

    float mPeriod = ease::kDefaultElasticPeriod;
};

/// The elastic curves: out springs past the end and oscillates into it, t in {0, 1} -> t, else
/// 2^(-10 t) sin((t - period / 4) 2 pi / period) + 1; in winds up with growing oscillations (its
/// exact mirror); in-out is elastic in for the first half and elastic out for the second.
struct ElasticCurves {
    static constexpr float (*in)(float, float) = ease::elasticIn;
    static constexpr float (*out)(float, float) = ease::elasticOut;
    static constexpr float (*inOut)(float, float) = ease::elasticInOut;
};

using EaseElasticIn = ParameterCurveEase<EaseElastic, ElasticCurves, EaseKind::In>;
using EaseElasticOut = ParameterCurveEase<EaseElastic, ElasticCurves, EaseKind::Out>;
using EaseElasticInOut = ParameterCurveEase<EaseElastic, ElasticCurves, EaseKind::InOut>;

}  // namespace engine
