#pragma once

#include "engine/actions/ActionEase.h"
#include "engine/actions/EaseCurves.h"

namespace engine {

/// The sine curves: in is the quarter wave 1 - cos(t pi / 2), out the quarter wave sin(t pi / 2), in-out
/// half a cosine wave, 0.5 (1 - cos(t pi)).
struct SineCurves {
    static constexpr float (*in)(float) = ease::sineIn;
    static constexpr float (*out)(float) = ease::sineOut;
    static constexpr float (*inOut)(float) = ease::sineInOut;
};

using EaseSineIn = CurveEase<SineCurves, EaseKind::In>;
using EaseSineOut = CurveEase<SineCurves, EaseKind::Out>;
using EaseSineInOut = CurveEase<SineCurves, EaseKind::InOut>;

}  // namespace engine
