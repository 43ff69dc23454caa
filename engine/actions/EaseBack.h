#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseCurves.h"

namespace engine {

/// The back curves: in pulls back before it starts, t^2 ((s + 1) t - s) with s = 1.70158; out
/// overshoots the end and settles back (its exact mirror); in-out is back in for the first half
/// and back out for the second.
struct BackCurves {
    static constexpr float (*in)(float) = ease::backIn;
    static constexpr float (*out)(float) = ease::backOut;
    static constexpr float (*inOut)(float) = ease::backInOut;
};

using EaseBackIn = CurveEase<BackCurves, EaseKind::In>;
using EaseBackOut = CurveEase<BackCurves, EaseKind::Out>;
using EaseBackInOut = CurveEase<BackCurves, EaseKind::InOut>;

}  // namespace engine
