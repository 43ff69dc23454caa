#pragma once

/// The game's units, one home for their factors. Positions on screen and in the scrolling world
/// node are engine points, positions in the physics world Box2D metres: 32 points per metre.
/// Physics angles are radians, node rotations degrees (turning the other way, so a body angle
/// `a` is shown as the rotation -a * kDegreesPerRadian).
constexpr float kPointsPerMetre = 32.0f;
/// 1 / 32, exact in single precision: multiplying by it is the same as dividing by 32.
constexpr float kMetresPerPoint = 0.03125f;
/// 180 / pi as the game computes rotations with it (single precision).
constexpr float kDegreesPerRadian = 57.29578f;
