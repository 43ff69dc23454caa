#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

/// A rectangle of a texture that a sprite shows: in pixels of the texture (origin top left,
/// y down), possibly rotated by 90 degrees on its sheet, with the offset and original size of
/// the trimmed image. Sizes in points are pixels divided by the content scale factor.
///
/// The rectangle's size is the image's size as shown. A rotated frame is stored on its sheet
/// turned 90 degrees clockwise: it covers `height` x `width` pixels from the same origin, and
/// the image's left edge runs along the top of that area. The offset is the trimmed image's
/// centre relative to the original image's centre (pixels, y up).
class SpriteFrame : public Ref {
public:
    /// An autoreleased frame of `texture` (retained) covering `rectInPixels`, untrimmed and not
    /// rotated; null without a texture.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels);
    /// The same with rotation, trimming offset and original (untrimmed) size, all in pixels.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated, const Vec2& offsetInPixels,
                               const Size& originalSizeInPixels);
    ~SpriteFrame() override;

    /// The texture (owned by the frame through a reference).
    Texture2D* getTexture() const { return mTexture; }
    /// The rectangle on the texture in pixels (origin top left).
    const Rect& getRectInPixels() const { return mRectInPixels; }
    /// The rectangle in points of the texture.
    Rect getRect() const;
    /// True when the image is stored turned 90 degrees clockwise on the sheet.
    bool isRotated() const { return mRotated; }
    /// Trimming offset in pixels and in points (y up).
    const Vec2& getOffsetInPixels() const { return mOffsetInPixels; }
    Vec2 getOffset() const;
    /// Size of the untrimmed image in pixels and in points.
    const Size& getOriginalSizeInPixels() const { return mOriginalSizeInPixels; }
    Size getOriginalSize() const;

    SpriteFrame();

private:
    Texture2D* mTexture = nullptr;
    Rect mRectInPixels;
    bool mRotated = false;
    Vec2 mOffsetInPixels;
    Size mOriginalSizeInPixels;
};

}  // namespace engine
