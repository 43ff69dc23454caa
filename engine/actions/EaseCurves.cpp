// Easing curves. The rate curves use a sign-preserving power so that a progress pushed below 0
// by an outer overshooting ease stays a number.
#include "engine/actions/EaseCurves.h"

#include <cmath>

namespace engine {
namespace ease {

namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kExponentialSteepness = 10.0f;
constexpr float kBounceScale = 7.5625f;
constexpr float kBounceSpan = 2.75f;

// std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out and
// put back: base -0.25 with exponent 0.5 gives -0.5.
float signedPow(float base, float exponent) {
    return base < 0.0f ? -std::pow(-base, exponent) : std::pow(base, exponent);
}
}  // namespace

float rateIn(float t, float rate) {
    return signedPow(t, rate);
}

float rateOut(float t, float rate) {
    // The inverse function of rateIn, not its mirror: with rate 2, 0.25 becomes 0.5, where 1 -
    // rateIn(1 - t) would give 0.4375. The rate must not be 0.
    return signedPow(t, 1.0f / rate);
}

float rateInOut(float t, float rate) {
    if (t < 0.5f) return 0.5f * signedPow(2.0f * t, rate);
    // Past t = 1 the base turns negative and the result goes on above 1: rate 2 at 1.25 gives
    // 1.125.
    return 1.0f - 0.5f * signedPow(2.0f - 2.0f * t, rate);
}

float exponentialIn(float t) {
    // The power alone would be 2^-10, about 0.001, at t = 0, so the start is pinned to exactly 0.
    return t == 0.0f ? 0.0f : std::pow(2.0f, kExponentialSteepness * (t - 1.0f));
}

float exponentialOut(float t) {
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -kExponentialSteepness * t);
}

float exponentialInOut(float t) {
    if (t == 0.0f || t == 1.0f) return t;
    if (t < 0.5f) return 0.5f * std::pow(2.0f, 2.0f * kExponentialSteepness * t - kExponentialSteepness);
    return 1.0f - 0.5f * std::pow(2.0f, kExponentialSteepness - 2.0f * kExponentialSteepness * t);
}

float sineIn(float t) {
    return 1.0f - std::cos(t * kPi * 0.5f);
}

float sineOut(float t) {
    return std::sin(t * kPi * 0.5f);
}

float sineInOut(float t) {
    return 0.5f * (1.0f - std::cos(t * kPi));
}

float bounceOut(float t) {
    // 2.75 squared is 7.5625, so this parabola reaches 1 at 1/2.75. The later ones are centred
    // between their split points and lifted so that they also touch 1 at both ends.
    if (t < 1.0f / kBounceSpan) return kBounceScale * t * t;
    if (t < 2.0f / kBounceSpan) {
        t -= 1.5f / kBounceSpan;
        return kBounceScale * t * t + 0.75f;
    }
    if (t < 2.5f / kBounceSpan) {
        t -= 2.25f / kBounceSpan;
        return kBounceScale * t * t + 0.9375f;
    }
    t -= 2.625f / kBounceSpan;
    return kBounceScale * t * t + 0.984375f;
}

float bounceIn(float t) {
    return 1.0f - bounceOut(1.0f - t);
}

float bounceInOut(float t) {
    if (t < 0.5f) return 0.5f * bounceIn(2.0f * t);
    return 0.5f * bounceOut(2.0f * t - 1.0f) + 0.5f;
}

float elasticOut(float t, float period) {
    // At t = 1 the decaying wave can still be off by up to 2^-10, so the ends are returned as they
    // are. The period is a divisor and must not be 0.
    if (t == 0.0f || t == 1.0f) return t;
    return std::pow(2.0f, -kExponentialSteepness * t) * std::sin((t - period / 4.0f) * kTwoPi / period) + 1.0f;
}

float elasticIn(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    const float u = t - 1.0f;
    return -std::pow(2.0f, kExponentialSteepness * u) * std::sin((u - period / 4.0f) * kTwoPi / period);
}

float elasticInOut(float t, float period) {
    if (t == 0.0f || t == 1.0f) return t;
    // u runs from -1 to 1, and both branches meet at 0.5 when u is 0, because the sine is -1
    // there.
    const float u = 2.0f * t - 1.0f;
    const float wave = std::sin((u - period / 4.0f) * kTwoPi / period);
    if (u < 0.0f) return -0.5f * std::pow(2.0f, kExponentialSteepness * u) * wave;
    return 0.5f * std::pow(2.0f, -kExponentialSteepness * u) * wave + 1.0f;
}

float backIn(float t) {
    // The factor in brackets is negative for small t, which makes the pull-back: the lowest value
    // is about -0.1, near t = 0.42.
    return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot);
}

float backOut(float t) {
    const float u = t - 1.0f;
    return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
}

float backInOut(float t) {
    // Each half is scaled by 0.5, so the overshoot is raised to about 2.595, which keeps the dip
    // near -0.1 as in backIn.
    const float s = kBackOvershoot * kBackInOutFactor;
    const float v = 2.0f * t;
    if (v < 1.0f) return 0.5f * v * v * ((s + 1.0f) * v - s);
    const float w = v - 2.0f;
    return 0.5f * (w * w * ((s + 1.0f) * w + s) + 2.0f);
}

}  // namespace ease
}  // namespace engine
