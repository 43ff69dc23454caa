/*
 * Holds the target's colour protocol from start to stop and blends bytes for subclasses.
 */
#include "engine/actions/RGBAAction.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

constexpr float kMaxByte = 255.0f;

}  // namespace

void RGBAAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mRGBA = dynamic_cast<RGBAProtocol*>(target);
}

void RGBAAction::stop() {
    mRGBA = nullptr;
    ActionInterval::stop();
}

std::uint8_t RGBAAction::blendByte(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) * (1.0f - t) + static_cast<float>(to) * t;
    // Clamping precedes the narrowing cast: 200 to 250 at t = 1.2 gives 260, stored as 255 instead
    // of wrapping to 4.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, kMaxByte)));
}

}  // namespace engine
