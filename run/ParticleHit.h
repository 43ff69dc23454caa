#pragma once

#include "run/ParticlePreset.h"

/// Particle preset: the small puff of a hard hit against a wall (10 particles).
class ParticleHit : public ParticlePreset<ParticleHit> {
public:
    static constexpr const char* kFrameName = ParticlePresets::kPuffFrame;
    static constexpr float kDuration = 0.125f;   ///< seconds
    static constexpr float kGravityY = -300.0f;  ///< points per second squared
    static constexpr float kLife = 1.0f;         ///< seconds
    static constexpr float kLifeVariance = 0.125f;
    static constexpr float kStartSize = 10.0f;  ///< points
    static constexpr float kStartSizeVariance = 5.0f;
};
