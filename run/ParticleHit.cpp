/*
 * Builds a very short burst on top of the shared emitter values, setting nothing when the engine's
 * initialisation fails.
 */
#include "run/ParticleHit.h"

#include "run/ParticlePresets.h"

ParticleHit* ParticleHit::particleWithCount(int count) { return ParticlePresets::createPreset<ParticleHit>(count); }

bool ParticleHit::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    ParticlePresets::applyCommon(*this);
    setDuration(kDuration);
    setGravity(engine::Vec2(0.0f, kGravityY));
    setLife(kLife);
    setLifeVar(kLifeVariance);
    setStartSize(kStartSize);
    setStartSizeVar(kStartSizeVariance);
    // Capacity over duration: 10 particles in 0.125 s make 80 a second.
    setEmissionRate(static_cast<float>(getTotalParticles()) / kDuration);
    return true;
}
