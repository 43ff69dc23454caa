// Colour tints through the colour-and-opacity protocol, channel by channel.
#include "engine/actions/TintTo.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr float kMaxChannel = 255.0f;

std::uint8_t blendChannel(std::uint8_t from, std::uint8_t to, float t) {
    const float value = static_cast<float>(from) * (1.0f - t) + static_cast<float>(to) * t;
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, kMaxChannel)));
}
}  // namespace

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleasedWith<TintTo>([&](TintTo& action) { return action.initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    mTo = color;
    return true;
}

Color3B TintTo::blend(const Color3B& from, const Color3B& to, float t) {
    return Color3B(blendChannel(from.r, to.r, t), blendChannel(from.g, to.g, t), blendChannel(from.b, to.b, t));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    mRGBA = dynamic_cast<RGBAProtocol*>(target);
    if (mRGBA) mFrom = mRGBA->getColor();
}

void TintTo::update(float t) {
    if (mRGBA) mRGBA->setColor(blend(mFrom, mTo, t));
}

void TintTo::stop() {
    mRGBA = nullptr;
    ActionInterval::stop();
}

TintTo* TintTo::clone() const {
    return create(mDuration, mTo);
}

}  // namespace engine
