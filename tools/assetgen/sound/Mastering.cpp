// Final level and edge treatment of generated sounds. The fades are raised-cosine halves, so
// the first and the last sample of an effect are exactly zero and no click is heard when the
// audio engine starts or cuts it.
#include "tools/assetgen/sound/Mastering.h"

#include <algorithm>
#include <cmath>

namespace assetgen::sound {

// Levels finished sample buffers in place. removeDc and normalizePeak also work on their own,
// while finishEffect chains them for a mono effect: offset, fades, peak, then a loudness cap. The
// order matters, because subtracting the mean after the fades would lift the silent ends off zero,
// and fading after normalizing could lower the peak.
void removeDc(std::vector<float>& samples, int channels) {
    if (channels < 1 || samples.empty()) return;
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (int c = 0; c < channels; ++c) {
        double sum = 0.0;
        for (std::size_t f = 0; f < frames; ++f) sum += samples[f * channels + c];
        const double mean = sum / static_cast<double>(frames);
        for (std::size_t f = 0; f < frames; ++f)
            samples[f * channels + c] = static_cast<float>(samples[f * channels + c] - mean);
    }
}

void normalizePeak(std::vector<float>& samples, double peakDb) {
    double peak = 0.0;
    for (float s : samples) peak = std::max(peak, static_cast<double>(std::fabs(s)));
    // Silence would otherwise divide by zero.
    if (peak <= 0.0) return;
    const double gain = std::pow(10.0, peakDb / 20.0) / peak;
    for (float& s : samples) s = static_cast<float>(s * gain);
}

void finishEffect(synth::Samples& samples, double fadeInSeconds, double fadeOutSeconds, double peakDb,
                  double maxRmsDb) {
    if (samples.empty()) return;
    removeDc(samples, 1);
    const std::size_t n = samples.size();
    // An effect shorter than the fade is faded over its whole length; a fade of zero frames skips
    // the loop and its division.
    const std::size_t fadeIn = std::min(n, synth::framesFor(fadeInSeconds));
    const std::size_t fadeOut = std::min(n, synth::framesFor(fadeOutSeconds));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        const double w = 0.5 - 0.5 * std::cos(synth::kPi * static_cast<double>(i) / static_cast<double>(fadeIn));
        samples[i] = static_cast<float>(samples[i] * w);
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        const double w = 0.5 - 0.5 * std::cos(synth::kPi * static_cast<double>(i) / static_cast<double>(fadeOut));
        // Counts back from the end, so the last sample gets weight 0.
        samples[n - 1 - i] = static_cast<float>(samples[n - 1 - i] * w);
    }
    normalizePeak(samples, peakDb);
    double sumOfSquares = 0.0;
    for (float s : samples) sumOfSquares += static_cast<double>(s) * s;
    const double rms = std::sqrt(sumOfSquares / static_cast<double>(n));
    const double maxRms = std::pow(10.0, maxRmsDb / 20.0);
    // Only ever turns the level down. A sine peaking at −1 dB has an RMS near −4 dB, so a cap of
    // −12 dB lowers it by 8 dB.
    if (rms > maxRms)
        for (float& s : samples) s = static_cast<float>(s * maxRms / rms);
}

}  // namespace assetgen::sound
