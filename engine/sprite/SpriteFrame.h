#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

/// A rectangle of a texture that a sprite shows: in pixels of the texture (origin top left,
/// y down), possibly rotated by 90 degrees on its sheet, with the offset and original size of
/// the trimmed image. Sizes in points are pixels divided by the content scale factor.
class SpriteFrame : public Ref {
public:
    /// A frame of `texture` (retained) covering `rectInPixels`.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels);
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               const Vec2& offsetInPixels, const Size& originalSizeInPixels);
    ~SpriteFrame() override;

    Texture2D* getTexture() const { return mTexture; }
    const Rect& getRectInPixels() const { return mRectInPixels; }
    /// The rectangle in points.
    Rect getRect() const;
    bool isRotated() const { return mRotated; }
    const Vec2& getOffsetInPixels() const { return mOffsetInPixels; }
    Vec2 getOffset() const;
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
