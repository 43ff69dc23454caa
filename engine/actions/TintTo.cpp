// Colour tints through the colour-and-opacity protocol, channel by channel.
#include "engine/actions/TintTo.h"

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

TintTo* TintTo::create(float duration, const Color3B& color) {
    return createAutoreleasedWith<TintTo>([&](TintTo& action) { return action.initWithDuration(duration, color); });
}

bool TintTo::initWithDuration(float duration, const Color3B& color) {
    ActionInterval::initWithDuration(duration);
    mTo = color;
    return true;
}

Color3B TintTo::blend(const Color3B& from, const Color3B& to, float t) {
    return Color3B(blendByte(from.r, to.r, t), blendByte(from.g, to.g, t), blendByte(from.b, to.b, t));
}

void TintTo::startWithTarget(Node* target) {
    RGBAAction::startWithTarget(target);
    // Captured at each start, so an action run again blends from the colour the node has then.
    if (mRGBA) mFrom = mRGBA->getColor();
}

void TintTo::update(float t) {
    // Blends from the captured colour, not the current one, so the result depends on t alone and
    // steps do not compound.
    if (mRGBA) mRGBA->setColor(blend(mFrom, mTo, t));
}

TintTo* TintTo::clone() const {
    // The start colour is not copied, as the clone captures its own when it starts.
    return create(mDuration, mTo);
}

}  // namespace engine
