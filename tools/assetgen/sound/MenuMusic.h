#pragma once

#include <vector>

namespace assetgen::music {

/// The main-menu tune: a bouncy, swung 16-bar loop at 140 beats per minute (about 27.4 s)
/// with bass, off-beat chords, a lead melody with bells, and drums. Returns interleaved stereo
/// frames, peaking at full scale, whose last frame flows into the first when the loop repeats.
std::vector<float> menuMusic();

}  // namespace assetgen::music
