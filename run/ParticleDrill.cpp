/*
 * Builds an endless emitter: shared values first, then the trail's own, none of them set when the
 * engine's initialisation fails.
 */
#include "run/ParticleDrill.h"

#include "run/ParticlePresets.h"

ParticleDrill* ParticleDrill::particleWithCount(int count) { return ParticlePresets::createPreset<ParticleDrill>(count); }

bool ParticleDrill::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    ParticlePresets::applyCommon(*this);
    setDuration(kDuration);
    setGravity(engine::Vec2(0.0f, kGravityY));
    setLife(kLife);
    setLifeVar(kLifeVariance);
    setStartSize(kStartSize);
    setStartSizeVar(kStartSizeVariance);
    // An endless duration cannot divide the capacity; 100 particles give 50 a second, about 100
    // alive at 2 s of life.
    setEmissionRate(static_cast<float>(getTotalParticles()) * kEmissionShare);
    setPositionType(PositionType::Relative);
    return true;
}
