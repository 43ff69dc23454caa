#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseCurves.h"

namespace engine {

/// The exponential curves: in starts slowly and speeds up, t == 0 ? 0 : 2^(10 (t - 1)); out starts
/// fast and slows down, t == 1 ? 1 : 1 - 2^(-10 t); in-out is exponential in for the first half
/// and out for the second.
struct ExponentialCurves {
    static constexpr float (*in)(float) = ease::exponentialIn;
    static constexpr float (*out)(float) = ease::exponentialOut;
    static constexpr float (*inOut)(float) = ease::exponentialInOut;
};

using EaseExponentialIn = CurveEase<ExponentialCurves, EaseKind::In>;
using EaseExponentialOut = CurveEase<ExponentialCurves, EaseKind::Out>;
using EaseExponentialInOut = CurveEase<ExponentialCurves, EaseKind::InOut>;

}  // namespace engine
