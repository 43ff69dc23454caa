#pragma once

#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "run/ParticlePresets.h"

/// Base of the run's particle presets: the shared set-up of ParticlePresets, then the values the
/// preset `T` names: kFrameName, kDuration (seconds), kGravityY (points per second squared),
/// kLife and kLifeVariance (seconds), kStartSize and kStartSizeVariance (points). A preset is a
/// burst of free particles unless `T` hides emissionRate() or kPositionType with its own.
template <class T>
class ParticlePreset : public engine::ParticleSystemQuad {
public:
    /// Particles the preset leaves behind where they were emitted.
    static constexpr PositionType kPositionType = PositionType::Free;

    /// Particles emitted per second for a capacity of `totalParticles`: all of them over the
    /// duration.
    static float emissionRate(float totalParticles) { return totalParticles / T::kDuration; }

    /// A new autoreleased preset of `count` particles (halved, rounded half up, without high
    /// definition) showing its frame; null when the engine's initialisation fails.
    static T* particleWithCount(int count) {
        return engine::createAutoreleasedWith<T>([count](T& system) {
            if (!system.initWithTotalParticles(ParticlePresets::scaledCount(count))) return false;
            ParticlePresets::applyFrame(system, T::kFrameName);
            return true;
        });
    }

    /// The engine's initialisation with `numberOfParticles`, then every parameter of the preset.
    bool initWithTotalParticles(int numberOfParticles) override {
        if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
        ParticlePresets::applyCommon(*this);
        setDuration(T::kDuration);
        setGravity(engine::Vec2(0.0f, T::kGravityY));
        setLife(T::kLife);
        setLifeVar(T::kLifeVariance);
        setStartSize(T::kStartSize);
        setStartSizeVar(T::kStartSizeVariance);
        setEmissionRate(T::emissionRate(static_cast<float>(getTotalParticles())));
        setPositionType(T::kPositionType);
        return true;
    }
};
