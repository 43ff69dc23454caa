#pragma once

#include <string>

namespace assetgen {

/// Synthesizes every sound of the game into `assetsDir` (music under audio_android/, effects
/// under audio_android/sfx/) and prints one progress line per sound. Returns false, after
/// printing what went wrong, when a file cannot be written.
bool writeSounds(const std::string& assetsDir);

}  // namespace assetgen
