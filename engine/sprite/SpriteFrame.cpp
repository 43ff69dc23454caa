// Sprite frame: a texture rectangle in pixels with its trimming data. Point values are derived
// on demand from the director's content scale factor, so frames loaded before the factor is
// set still give the right sizes.
#include "engine/sprite/SpriteFrame.h"

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {
float contentScale() {
    return Director::getInstance()->getContentScaleFactor();
}
}  // namespace

SpriteFrame::SpriteFrame() = default;

SpriteFrame::~SpriteFrame() {
    if (mTexture) mTexture->release();
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels) {
    return create(texture, rectInPixels, false, Vec2(), rectInPixels.size);
}

SpriteFrame* SpriteFrame::create(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                                 const Size& originalSizeInPixels) {
    if (!texture) return nullptr;
    auto* frame = new SpriteFrame();
    texture->retain();
    frame->mTexture = texture;
    frame->mRectInPixels = rectInPixels;
    frame->mRotated = rotated;
    frame->mOffsetInPixels = offsetInPixels;
    frame->mOriginalSizeInPixels = originalSizeInPixels;
    frame->autorelease();
    return frame;
}

Rect SpriteFrame::getRect() const {
    const float scale = contentScale();
    return Rect(mRectInPixels.origin / scale, mRectInPixels.size / scale);
}

Vec2 SpriteFrame::getOffset() const {
    return mOffsetInPixels / contentScale();
}

Size SpriteFrame::getOriginalSize() const {
    return mOriginalSizeInPixels / contentScale();
}

}  // namespace engine
