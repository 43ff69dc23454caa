#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseCurves.h"

namespace engine {

/// The bounce curves: out lands and bounces at the end (piecewise parabolas at 1/2.75, 2/2.75 and
/// 2.5/2.75 with 7.5625); in bounces at the start, 1 - out(1 - t); in-out is bounce in for the
/// first half and bounce out for the second.
struct BounceCurves {
    static constexpr float (*in)(float) = ease::bounceIn;
    static constexpr float (*out)(float) = ease::bounceOut;
    static constexpr float (*inOut)(float) = ease::bounceInOut;
};

using EaseBounceIn = CurveEase<BounceCurves, EaseKind::In>;
using EaseBounceOut = CurveEase<BounceCurves, EaseKind::Out>;
using EaseBounceInOut = CurveEase<BounceCurves, EaseKind::InOut>;

}  // namespace engine
