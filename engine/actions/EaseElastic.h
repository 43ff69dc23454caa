#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseCurves.h"

namespace engine {

/// Base of the elastic eases: the period of the oscillation, as a fraction of the duration.
class EaseElastic : public ActionEase {
public:
    bool initWithAction(ActionInterval* action, float period);
    float getPeriod() const { return mPeriod; }
    void setPeriod(float period) { mPeriod = period; }

protected:
    EaseElastic() = default;
    float mPeriod = ease::kDefaultElasticPeriod;
};

/// Winds up with growing oscillations: t in {0, 1} -> t, else -2^(10 (t - 1)) sin((t - 1 - period / 4) 2 pi /
/// period).
class EaseElasticIn : public EaseElastic {
public:
    /// An autoreleased ease of `action` with `period` (null without an action).
    static EaseElasticIn* create(ActionInterval* action, float period = ease::kDefaultElasticPeriod);
    float ease(float t) const override;
    EaseElasticIn* clone() const override;
    /// EaseElasticOut of the reversed inner action (the exact mirror of this curve); null when the inner
    /// action has no reverse.
    ActionEase* reverse() const override;

    EaseElasticIn() = default;
};

/// Springs past the end and oscillates into it: t in {0, 1} -> t, else 2^(-10 t) sin((t - period / 4) 2 pi /
/// period) + 1.
class EaseElasticOut : public EaseElastic {
public:
    /// An autoreleased ease of `action` with `period` (null without an action).
    static EaseElasticOut* create(ActionInterval* action, float period = ease::kDefaultElasticPeriod);
    float ease(float t) const override;
    EaseElasticOut* clone() const override;
    /// EaseElasticIn of the reversed inner action (the exact mirror of this curve); null when the inner
    /// action has no reverse.
    ActionEase* reverse() const override;

    EaseElasticOut() = default;
};

/// Elastic in for the first half, elastic out for the second.
class EaseElasticInOut : public EaseElastic {
public:
    /// An autoreleased ease of `action` with `period` (null without an action).
    static EaseElasticInOut* create(ActionInterval* action, float period = ease::kDefaultElasticPeriod);
    float ease(float t) const override;
    EaseElasticInOut* clone() const override;
    /// The same ease of the reversed inner action (the curve is symmetric); null when the inner action has no
    /// reverse.
    ActionEase* reverse() const override;

    EaseElasticInOut() = default;
};

}  // namespace engine
