#pragma once

#include <string>
#include <vector>

namespace assetgen::sound {

/// Writes `interleaved` (samples in −1 … 1, `channels` per frame) as a 16-bit PCM RIFF/WAVE
/// file at 44100 Hz. Values are clamped and rounded, so the same samples always give the same
/// bytes. Returns false when the file cannot be written.
bool writeWav(const std::string& path, const std::vector<float>& interleaved, int channels);

}  // namespace assetgen::sound
