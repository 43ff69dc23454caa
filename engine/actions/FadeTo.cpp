// Opacity fades through the colour-and-opacity protocol. The protocol is looked up once when
// the action starts; nodes without it are left alone.
#include "engine/actions/FadeTo.h"

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {
constexpr std::uint8_t kOpaqueOpacity = 255;
constexpr std::uint8_t kTransparentOpacity = 0;
}  // namespace

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleasedWith<FadeTo>([&](FadeTo& action) { return action.initWithDuration(duration, opacity); });
}

bool FadeTo::initWithDuration(float duration, std::uint8_t opacity) {
    ActionInterval::initWithDuration(duration);
    mToOpacity = opacity;
    return true;
}

void FadeTo::startWithTarget(Node* target) {
    // The base call comes first because it sets mRGBA for this target; the start opacity is read
    // through it.
    RGBAAction::startWithTarget(target);
    if (mRGBA) mFromOpacity = mRGBA->getOpacity();
}

void FadeTo::update(float t) {
    // Blending from 255 to 0 at t = 0.25 gives 191.25, which is stored as 191.
    if (mRGBA) mRGBA->setOpacity(blendByte(mFromOpacity, mToOpacity, t));
}

FadeTo* FadeTo::clone() const {
    // Only the duration and end value are copied; the clone reads its own start opacity when it
    // starts.
    return create(mDuration, mToOpacity);
}

FadeIn* FadeIn::create(float duration) {
    return createAutoreleasedWith<FadeIn>(
        [&](FadeIn& action) { return action.initWithDuration(duration, kOpaqueOpacity); });
}

FadeIn* FadeIn::clone() const {
    return create(mDuration);
}

FadeTo* FadeIn::reverse() const {
    // The reverse goes to 0, not back to the opacity before the fade in: a node that started at
    // 100 ends at 0.
    return FadeOut::create(mDuration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleasedWith<FadeOut>(
        [&](FadeOut& action) { return action.initWithDuration(duration, kTransparentOpacity); });
}

FadeOut* FadeOut::clone() const {
    return create(mDuration);
}

FadeTo* FadeOut::reverse() const {
    // Likewise ends at 255, whatever the opacity was before the fade out.
    return FadeIn::create(mDuration);
}

}  // namespace engine
