#pragma once

#include "engine/particles/ParticleSystemQuad.h"

/// Shared set-up of the run's particle presets: every preset is a gravity emitter at (0, 0)
/// (callers move it) with a 10-point position variance, all directions (90 +/- 180 degrees),
/// 200 +/- 50 points/s, no radial or tangential acceleration, opaque white fading to
/// transparent black, end size equal to the start size, no spin and normal blending. Each
/// preset adds its frame, duration, gravity, life, size, emission rate and position type.
namespace ParticlePresets {

/// The frames the presets show: the sparkle (death, drill) and the puff (death, hard hit).
inline constexpr const char* kSparkleFrame = "ui_sparkle.png";
inline constexpr const char* kPuffFrame = "ui_puff.png";

/// The particle count a preset is created with: `count` in high definition, otherwise half of
/// it rounded half up (a count of 1 stays 1).
int scaledCount(int count);
/// Sets the shared parameters on `system`.
void applyCommon(engine::ParticleSystemQuad& system);
/// Shows the sprite frame `frameName` (its texture restricted to the frame's rectangle); a
/// missing frame leaves the system without texture (it then draws nothing).
void applyFrame(engine::ParticleSystemQuad& system, const char* frameName);

}  // namespace ParticlePresets
