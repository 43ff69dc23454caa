// Circular mixing for seamless music loops. The echo is a recursive filter on a circle, which
// has no natural starting point; it is solved by sweeping the circle repeatedly, each sweep
// reading the echoes of the previous one across the loop point. With feedback below 1/2 a few
// sweeps leave an error far below the 16-bit step.
#include "tools/assetgen/sound/LoopMixer.h"

#include <cmath>

namespace assetgen::sound {

namespace {

constexpr int kEchoSweeps = 8;

}  // namespace

LoopMixer::LoopMixer(std::size_t frames) : mLeft(frames, 0.0f), mRight(frames, 0.0f) {}

void LoopMixer::add(const synth::Samples& note, std::size_t start, double gain, double pan) {
    if (mLeft.empty()) return;
    const double angle = (pan + 1.0) * synth::kPi / 4.0;
    const double left = gain * std::cos(angle), right = gain * std::sin(angle);
    const std::size_t n = mLeft.size();
    for (std::size_t i = 0; i < note.size(); ++i) {
        const std::size_t at = (start + i) % n;
        mLeft[at] += static_cast<float>(note[i] * left);
        mRight[at] += static_cast<float>(note[i] * right);
    }
}

void LoopMixer::add(const LoopMixer& other, double gain) {
    for (std::size_t i = 0; i < mLeft.size() && i < other.mLeft.size(); ++i) {
        mLeft[i] += static_cast<float>(other.mLeft[i] * gain);
        mRight[i] += static_cast<float>(other.mRight[i] * gain);
    }
}

void LoopMixer::pingPong(std::size_t delayFrames, double feedback, double wet) {
    const std::size_t n = mLeft.size();
    if (n == 0 || delayFrames == 0) return;
    std::vector<double> echoLeft(n, 0.0), echoRight(n, 0.0);
    for (int sweep = 0; sweep < kEchoSweeps; ++sweep) {
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t from = (i + n - delayFrames % n) % n;
            echoLeft[i] = feedback * (mRight[from] + echoRight[from]);
            echoRight[i] = feedback * (mLeft[from] + echoLeft[from]);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        mLeft[i] += static_cast<float>(wet * echoLeft[i]);
        mRight[i] += static_cast<float>(wet * echoRight[i]);
    }
}

std::vector<float> LoopMixer::interleaved() const {
    std::vector<float> out(mLeft.size() * 2);
    for (std::size_t i = 0; i < mLeft.size(); ++i) {
        out[2 * i] = mLeft[i];
        out[2 * i + 1] = mRight[i];
    }
    return out;
}

}  // namespace assetgen::sound
