#pragma once

#include <cstdint>

#include "tools/assetgen/sound/Synth.h"

namespace assetgen::voices {

// One note of an instrument, rendered from its start to the end of its tail, mono, at a
// level near 1 (callers scale). `hz` is the pitch, `gate` the held time in seconds.

/// Struck metal bar: inharmonic sine partials with fast-decaying highs (glockenspiel, chimes);
/// like the marimba it lasts `seconds` and fades out smoothly at the end of that time.
synth::Samples bell(double hz, double seconds);
/// Wooden bar: a bright mallet click over a warm, quickly fading tone.
synth::Samples marimba(double hz, double seconds);
/// Brass section note: a saw whose low-pass opens with the attack, with a late vibrato.
synth::Samples brass(double hz, double gate);
/// Round, bouncy bass: saw and square under a closing low-pass, a small pitch drop at the start.
synth::Samples bass(double hz, double gate);
/// Short off-beat chord stab voice: a softened square with a quick decay.
synth::Samples stab(double hz, double gate);
/// Lead melody voice: a thin pulse with a delayed vibrato.
synth::Samples lead(double hz, double gate);
/// Bass drum: a sine dropping in pitch with a short click.
synth::Samples kick();
/// Snare: band-passed noise over a short tone; `seed` varies the noise between hits.
synth::Samples snare(std::uint32_t seed);
/// Closed hi-hat tick; `seed` varies the noise between hits.
synth::Samples hat(std::uint32_t seed);

}  // namespace assetgen::voices
