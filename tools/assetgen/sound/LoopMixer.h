#pragma once

#include <vector>

#include "tools/assetgen/sound/Synth.h"

namespace assetgen::sound {

/// A stereo buffer of a fixed loop length into which notes are mixed circularly: whatever
/// sounds past the end continues at the start, so the last frame flows into the first and the
/// loop has no seam.
class LoopMixer {
public:
    explicit LoopMixer(std::size_t frames);

    /// Mixes a mono `note` starting at frame `start`, scaled by `gain` and placed at `pan`
    /// (−1 left … 1 right, equal-power).
    void add(const synth::Samples& note, std::size_t start, double gain, double pan);
    /// Mixes another loop of the same length into this one.
    void add(const LoopMixer& other, double gain);
    /// Adds a ping-pong echo of the current content: each repeat comes `delayFrames` later on
    /// the other side, `feedback` times quieter; the echo is mixed in at `wet`. Computed around
    /// the loop until it has settled, so the echo also crosses the loop point.
    void pingPong(std::size_t delayFrames, double feedback, double wet);

    /// Length of the loop in frames.
    std::size_t frames() const { return mLeft.size(); }
    /// Left and right samples interleaved, as written to a stereo file.
    std::vector<float> interleaved() const;

private:
    std::vector<float> mLeft, mRight;
};

}  // namespace assetgen::sound
