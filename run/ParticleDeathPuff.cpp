/*
 * Builds a burst emitter: the shared values go on first, the preset's own after them, and a failed
 * engine initialisation returns false before either.
 */
#include "run/ParticleDeathPuff.h"

#include "run/ParticlePresets.h"

ParticleDeathPuff* ParticleDeathPuff::particleWithCount(int count) { return ParticlePresets::createPreset<ParticleDeathPuff>(count); }

bool ParticleDeathPuff::initWithTotalParticles(int numberOfParticles) {
    if (!ParticleSystemQuad::initWithTotalParticles(numberOfParticles)) return false;
    ParticlePresets::applyCommon(*this);
    setDuration(kDuration);
    setGravity(engine::Vec2(0.0f, kGravityY));
    setLife(kLife);
    setLifeVar(kLifeVariance);
    setStartSize(kStartSize);
    setStartSizeVar(kStartSizeVariance);
    // Spreads the whole capacity over the duration.
    setEmissionRate(static_cast<float>(getTotalParticles()) / kDuration);
    return true;
}
