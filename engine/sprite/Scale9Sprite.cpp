// Nine-slice sprite.
//
// The frame (W x H points) is cut into columns [0, l], [l, l + cw], [l + cw, W] and rows
// [0, t], [t, t + ch], [t + ch, H] (image coordinates, y down) by the centre rectangle
// (l, t, cw, ch), clamped into the frame. At a size S the fixed columns keep l and r = W - l - cw
// and the middle one takes S.width - l - r; when S.width < l + r both shrink by
// S.width / (l + r). Rows likewise, with y flipped for the node's space. Each cell's texture
// coordinates come from its source rectangle, so rotated frames work as for sprites.
#include "engine/sprite/Scale9Sprite.h"

#include <algorithm>

#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/sprite/QuadGeometry.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

namespace {

/// The three spans [0, a], [a, a + b], [a + b, total] of a source length after clamping.
struct Spans {
    float first, middle, last;
};

Spans sourceSpans(float origin, float length, float total) {
    const float first = std::clamp(origin, 0.0f, total);
    const float middle = std::clamp(length, 0.0f, total - first);
    return {first, middle, total - first - middle};
}

Spans targetSpans(const Spans& source, float size) {
    const float fixed = source.first + source.last;
    if (size >= fixed) return {source.first, size - fixed, source.last};
    const float k = fixed > 0.0f ? std::max(size, 0.0f) / fixed : 0.0f;
    return {source.first * k, 0.0f, source.last * k};
}

}  // namespace

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& centreRect) {
    return createAutoreleasedWith<Scale9Sprite>(
        [&](Scale9Sprite& sprite) { return sprite.initWithSpriteFrame(frame, centreRect); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& centreRect) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().spriteFrameByName(name), centreRect);
}

Scale9Sprite::~Scale9Sprite() {
    if (mFrame) mFrame->release();
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& centreRect) {
    if (!frame || !frame->getTexture() || !Node::init()) return false;
    frame->retain();
    if (mFrame) mFrame->release();
    mFrame = frame;
    mCentreRect = centreRect;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    Node::setContentSize(getOriginalSize());
    updateQuads();
    return true;
}

Size Scale9Sprite::getOriginalSize() const {
    return mFrame ? mFrame->getRect().size : Size();
}

void Scale9Sprite::setContentSize(const Size& size) {
    Node::setContentSize(size);
    updateQuads();
}

void Scale9Sprite::setCapInsets(const Rect& centreRect) {
    mCentreRect = centreRect;
    updateQuads();
}

void Scale9Sprite::setVertexZ(float z) {
    Node::setVertexZ(z);
    updateQuads();
}

void Scale9Sprite::updateQuads() {
    if (!mFrame) return;
    const Size frameSize = getOriginalSize();
    Rect centre = mCentreRect;
    if (centre == Rect())
        centre = Rect(frameSize.width / 3.0f, frameSize.height / 3.0f, frameSize.width / 3.0f, frameSize.height / 3.0f);
    const Spans srcX = sourceSpans(centre.origin.x, centre.size.width, frameSize.width);
    const Spans srcY = sourceSpans(centre.origin.y, centre.size.height, frameSize.height);
    const Spans dstX = targetSpans(srcX, mContentSize.width);
    const Spans dstY = targetSpans(srcY, mContentSize.height);

    // Source cells in frame points (y down) and target cells in node points (y up).
    const float srcLeft[3] = {0.0f, srcX.first, srcX.first + srcX.middle};
    const float srcWidth[3] = {srcX.first, srcX.middle, srcX.last};
    const float srcTop[3] = {0.0f, srcY.first, srcY.first + srcY.middle};
    const float srcHeight[3] = {srcY.first, srcY.middle, srcY.last};
    const float dstLeft[3] = {0.0f, dstX.first, dstX.first + dstX.middle};
    const float dstWidth[3] = {dstX.first, dstX.middle, dstX.last};
    const float height = dstY.first + dstY.middle + dstY.last;
    const float dstTop[3] = {height, height - dstY.first, dstY.last};
    const float dstHeight[3] = {dstY.first, dstY.middle, dstY.last};

    const Texture2D& texture = *mFrame->getTexture();
    const Rect frameRect = mFrame->getRect();
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            V3F_C4B_T2F_Quad& quad = mQuads[row * 3 + col];
            quadgeometry::setPositions(quad, dstLeft[col], dstTop[row] - dstHeight[row], dstLeft[col] + dstWidth[col],
                                       dstTop[row], mVertexZ);
            quadgeometry::setTexCoords(quad, texture, frameRect, mFrame->isRotated(),
                                       Rect(srcLeft[col], srcTop[row], srcWidth[col], srcHeight[row]));
        }
    }
    updateColor();
}

void Scale9Sprite::updateColor() {
    const Color4B color = mRGBA.vertexColor();
    for (V3F_C4B_T2F_Quad& quad : mQuads) quadgeometry::setColor(quad, color);
    mWorldQuadsDirty = true;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) {
    if (!mFrame) return;
    if (mWorldQuadsDirty || (flags & kVisitTransformDirty)) {
        for (int i = 0; i < kQuadCount; ++i) quadgeometry::transformQuad(mQuads[i], transform, mWorldQuads[i]);
        mWorldQuadsDirty = false;
    }
    V3F_C4B_T2F_Quad* out = renderer.reserveQuads(kQuadCount, mFrame->getTexture(), mBlendFunc);
    std::copy(mWorldQuads, mWorldQuads + kQuadCount, out);
}

}  // namespace engine
