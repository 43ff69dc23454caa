#pragma once

#include "run/ParticlePreset.h"

/// Particle preset: the endless sparkle trail of the drill (100 particles); it emits half its capacity per second until
/// stopped.
class ParticleDrill : public ParticlePreset<ParticleDrill> {
public:
    static constexpr const char* kFrameName = ParticlePresets::kSparkleFrame;
    static constexpr float kDuration = engine::ParticleSystem::kDurationInfinity;  ///< seconds
    static constexpr float kGravityY = 0.0f;                                       ///< points per second squared
    static constexpr float kLife = 2.0f;                                           ///< seconds
    static constexpr float kLifeVariance = 0.125f;
    static constexpr float kStartSize = 28.0f;  ///< points
    static constexpr float kStartSizeVariance = 5.0f;
    /// Particles emitted per second, as a share of the capacity.
    static constexpr float kEmissionShare = 0.5f;
    /// The trail moves with the emitter.
    static constexpr PositionType kPositionType = PositionType::Relative;

    /// Particles emitted per second for a capacity of `totalParticles`: kEmissionShare of it.
    static float emissionRate(float totalParticles) { return totalParticles * kEmissionShare; }
};
