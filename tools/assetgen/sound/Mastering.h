#pragma once

#include "tools/assetgen/sound/Synth.h"

namespace assetgen::sound {

/// Makes a mono effect ready to ship: removes any DC offset, fades the first `fadeInSeconds`
/// and the last `fadeOutSeconds` so it starts and ends on silence, then scales it so that its
/// peak is `peakDb` (dBFS, negative), or lower when that would make its mean level (RMS)
/// exceed `maxRmsDb`: a pure tone must not sound louder than a noisy hit of the same peak.
void finishEffect(synth::Samples& samples, double fadeInSeconds, double fadeOutSeconds, double peakDb, double maxRmsDb);

/// Scales interleaved samples so that the largest one is `peakDb` dBFS; silence stays silence.
void normalizePeak(std::vector<float>& samples, double peakDb);

/// Subtracts the mean of every channel of interleaved samples (a loop stays seamless).
void removeDc(std::vector<float>& samples, int channels);

}  // namespace assetgen::sound
