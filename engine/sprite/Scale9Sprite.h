#pragma once

#include <string>

#include "engine/base/RGBAStateProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

/// A nine-slice sprite: a sprite frame cut into a 3 x 3 grid by a centre rectangle, drawn at
/// any size in one draw call (nine quads).
///
/// The centre rectangle is in the frame's own points (origin at the frame's top-left corner, as
/// the image is shown). Resizing keeps the four corners at their size, stretches the top and
/// bottom edges horizontally, the left and right edges vertically and the centre both ways. A
/// size smaller than the corners shrinks the corners proportionally (the centre vanishes). An
/// empty centre rectangle (all zero) stands for the middle third of the frame. Anchor (0.5, 0.5)
/// by default; the initial size is the frame's.
class Scale9Sprite : public Node, public RGBAStateProtocol {
public:
    static constexpr int kQuadCount = 9;

    /// An autoreleased nine-slice sprite of `frame` (retained) cut by `centreRect`; null without
    /// a frame.
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& centreRect);
    /// The same for the cached frame `name`; null when there is no such frame.
    static Scale9Sprite* createWithSpriteFrameName(const std::string& name, const Rect& centreRect);
    ~Scale9Sprite() override;

    /// The set-up of create() for an object made with new; false where create() gives null.
    [[nodiscard]] bool initWithSpriteFrame(SpriteFrame* frame, const Rect& centreRect);

    /// Resizes the sprite (points).
    void setContentSize(const Size& size) override;
    /// The same as setContentSize.
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    /// The frame's size in points.
    Size getOriginalSize() const;
    /// Cuts the frame anew with `centreRect` (frame points, origin top left).
    void setCapInsets(const Rect& centreRect);
    const Rect& getCapInsets() const { return mCentreRect; }
    /// The frame shown (owned through a reference).
    SpriteFrame* getSpriteFrame() const { return mFrame; }

    /// Blend of the nine quads (the normal premultiplied blend by default).
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    void setVertexZ(float z) override;

    /// The nine quads in the sprite's own space, rows from the top, left to right.
    const V3F_C4B_T2F_Quad* getQuads() const { return mQuads; }

    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;

    Scale9Sprite() = default;

protected:
    /// Recolours the nine quads from the colour-and-opacity state.
    void updateColor() override;

private:
    void updateQuads();

    SpriteFrame* mFrame = nullptr;
    Rect mCentreRect;
    BlendFunc mBlendFunc = BlendFunc::alphaPremultiplied();
    V3F_C4B_T2F_Quad mQuads[kQuadCount];
    V3F_C4B_T2F_Quad mWorldQuads[kQuadCount];
    bool mWorldQuadsDirty = true;
};

}  // namespace engine
