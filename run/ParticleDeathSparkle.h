#pragma once

#include "run/ParticlePreset.h"

/// Particle preset: the sparkle that bursts where the hero vanished at the top of the screen (300 particles).
class ParticleDeathSparkle : public ParticlePreset<ParticleDeathSparkle> {
public:
    static constexpr const char* kFrameName = ParticlePresets::kSparkleFrame;
    static constexpr float kDuration = 0.25f;    ///< seconds
    static constexpr float kGravityY = -800.0f;  ///< points per second squared
    static constexpr float kLife = 2.0f;         ///< seconds
    static constexpr float kLifeVariance = 0.125f;
    static constexpr float kStartSize = 28.0f;  ///< points
    static constexpr float kStartSizeVariance = 5.0f;
};
