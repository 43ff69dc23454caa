/*
 * Shifts a node's colour by signed amounts per channel. The colour is captured at the start, and
 * each update works from that capture and the progress alone, so rounding does not build up from
 * step to step.
 */
#include "engine/actions/TintBy.h"

#include <algorithm>
#include <cmath>

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr float kMaxChannel = 255.0f;

std::uint8_t shiftChannel(std::uint8_t from, std::int16_t delta, float t) {
    const float value = static_cast<float>(from) + static_cast<float>(delta) * t;
    // From 200 with a delta of 100, t = 0.5 gives 250 and t = 1 gives 300, held at 255. The clamp
    // must come before the cast, which would otherwise wrap.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, kMaxChannel)));
}
}  // namespace

TintBy* TintBy::create(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    return createAutoreleasedWith<TintBy>(
        [&](TintBy& action) { return action.initWithDuration(duration, deltaRed, deltaGreen, deltaBlue); });
}

bool TintBy::initWithDuration(float duration, std::int16_t deltaRed, std::int16_t deltaGreen, std::int16_t deltaBlue) {
    ActionInterval::initWithDuration(duration);
    mDeltaR = deltaRed;
    mDeltaG = deltaGreen;
    mDeltaB = deltaBlue;
    return true;
}

void TintBy::startWithTarget(Node* target) {
    RGBAAction::startWithTarget(target);
    if (mRGBA) mFrom = mRGBA->getColor();
}

void TintBy::update(float t) {
    if (!mRGBA) return;
    mRGBA->setColor(Color3B(shiftChannel(mFrom.r, mDeltaR, t), shiftChannel(mFrom.g, mDeltaG, t),
                            shiftChannel(mFrom.b, mDeltaB, t)));
}

TintBy* TintBy::clone() const {
    return create(mDuration, mDeltaR, mDeltaG, mDeltaB);
}

// Running this afterwards restores the first colour only if no channel was clamped: 200 + 100
// stops at 255, and 255 - 100 is 155.
TintBy* TintBy::reverse() const {
    return create(mDuration, static_cast<std::int16_t>(-mDeltaR), static_cast<std::int16_t>(-mDeltaG),
                  static_cast<std::int16_t>(-mDeltaB));
}

}  // namespace engine
