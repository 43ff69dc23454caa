#pragma once

namespace engine {

/// The easing curves used by the ease actions: each maps a progress t (0 at the start, 1 at the
/// end) to an eased progress with f(0) = 0 and f(1) = 1. Elastic and back curves overshoot
/// [0, 1] between the ends.
namespace ease {

/// The back curves' overshoot.
constexpr float kBackOvershoot = 1.70158f;
/// Extra overshoot factor of the in-out back curve.
constexpr float kBackInOutFactor = 1.525f;
/// Default period of the elastic curves.
constexpr float kDefaultElasticPeriod = 0.3f;

/// t^rate.
float rateIn(float t, float rate);
/// t^(1/rate).
float rateOut(float t, float rate);
/// t < 0.5 ? 0.5 (2t)^rate : 1 - 0.5 (2 - 2t)^rate.
float rateInOut(float t, float rate);

/// t == 0 ? 0 : 2^(10 (t - 1)).
float exponentialIn(float t);
/// t == 1 ? 1 : 1 - 2^(-10 t).
float exponentialOut(float t);
/// 0 and 1 at the ends; t < 0.5 ? 0.5 * 2^(20 t - 10) : 1 - 0.5 * 2^(10 - 20 t).
float exponentialInOut(float t);

/// 1 - cos(t pi / 2).
float sineIn(float t);
/// sin(t pi / 2).
float sineOut(float t);
/// 0.5 (1 - cos(t pi)).
float sineInOut(float t);

/// Four parabolas 7.5625 u^2 + c, split at 1/2.75, 2/2.75 and 2.5/2.75 (u measured from the
/// 0, 1.5/2.75, 2.25/2.75 and 2.625/2.75 points, c = 0, 0.75, 0.9375, 0.984375).
float bounceOut(float t);
/// 1 - bounceOut(1 - t).
float bounceIn(float t);
/// t < 0.5 ? 0.5 bounceIn(2t) : 0.5 bounceOut(2t - 1) + 0.5.
float bounceInOut(float t);

/// t in {0, 1} -> t, else 2^(-10 t) sin((t - period / 4) 2 pi / period) + 1.
float elasticOut(float t, float period);
/// t in {0, 1} -> t, else -2^(10 (t - 1)) sin((t - 1 - period / 4) 2 pi / period).
float elasticIn(float t, float period);
/// t in {0, 1} -> t; with u = 2t - 1: u < 0 ? -0.5 * 2^(10 u) sin((u - period / 4) 2 pi / period)
/// : 0.5 * 2^(-10 u) sin((u - period / 4) 2 pi / period) + 1.
float elasticInOut(float t, float period);

/// t^2 ((s + 1) t - s) with s = kBackOvershoot.
float backIn(float t);
/// u^2 ((s + 1) u + s) + 1 with u = t - 1.
float backOut(float t);
/// s' = s * kBackInOutFactor; with v = 2t: v < 1 ? 0.5 v^2 ((s' + 1) v - s')
/// : 0.5 (w^2 ((s' + 1) w + s') + 2) with w = v - 2.
float backInOut(float t);

}  // namespace ease
}  // namespace engine
