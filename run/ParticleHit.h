#pragma once

#include "engine/particles/ParticleSystemQuad.h"

/// Particle preset: the small puff of a hard hit against a wall (10 particles).
class ParticleHit : public engine::ParticleSystemQuad {
public:
    static constexpr const char* kFrameName = "ui_puff.png";
    static constexpr float kDuration = 0.125f;  ///< seconds
    static constexpr float kGravityY = -300.0f;  ///< points per second squared
    static constexpr float kLife = 1.0f;  ///< seconds
    static constexpr float kLifeVariance = 0.125f;
    static constexpr float kStartSize = 10.0f;  ///< points
    static constexpr float kStartSizeVariance = 5.0f;

    /// A new autoreleased preset of `count` particles (halved, rounded half up, without high
    /// definition) showing its frame; null when the engine's initialisation fails.
    static ParticleHit* particleWithCount(int count);
    /// The engine's initialisation with `numberOfParticles`, then every parameter of the preset.
    bool initWithTotalParticles(int numberOfParticles) override;
};
