#pragma once

#include <string>

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

namespace engine {

class SpriteBatchNode;
class SpriteFrame;
class Texture2D;

/// A textured quad: a rectangle of a texture (a sprite frame or a whole image), tinted and
/// faded through the colour-and-opacity protocol.
///
/// The content size is the frame's original size in points. The texture rectangle is in points
/// of the texture (origin top left, y down); texture coordinates outside the texture repeat
/// when the texture's wrap mode is GL_REPEAT. A sprite inside a SpriteBatchNode must use the
/// batch's texture; it is then drawn in the batch's single draw call.
class Sprite : public Node, public RGBAProtocol {
public:
    static Sprite* create();
    /// A sprite of a whole image file (through the texture cache); null when it cannot be read.
    static Sprite* create(const std::string& imageFile);
    static Sprite* createWithTexture(Texture2D* texture);
    /// `rect` in points of the texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A sprite of the cached frame `name`; null when there is no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }
    bool initWithTexture(Texture2D* texture);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithFile(const std::string& imageFile);

    /// Shows `frame` (texture, rectangle, rotation, offset); the content size becomes the
    /// frame's original size.
    virtual void setDisplayFrame(SpriteFrame* frame);
    /// True when the sprite shows exactly `frame`'s texture and rectangle.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// A new frame (autoreleased) describing what the sprite shows now.
    SpriteFrame* displayFrame() const;

    /// Shows `rect` (points of the texture); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRectRotated; }
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture; }

    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }

    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    // Colour-and-opacity protocol.
    void setColor(const Color3B& color) override;
    const Color3B& getColor() const override { return mColor; }
    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return mOpacity; }
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return mOpacityModifyRGB; }

    /// The quad in the sprite's own space (positions in points, before the node transform).
    const V3F_C4B_T2F_Quad& getQuad() const { return mQuad; }
    /// The batch node drawing this sprite, or null.
    SpriteBatchNode* getBatchNode() const { return mBatchNode; }
    void setBatchNode(SpriteBatchNode* batch) { mBatchNode = batch; }

    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;
    /// Writes the sprite's quad in world points into `out` (used by batch nodes and draw).
    void writeWorldQuad(const AffineTransform& transform, V3F_C4B_T2F_Quad& out);

    ~Sprite() override;
    Sprite();

protected:
    void updateTextureCoords();
    void updateColor();
    void updateVertexPositions();

    Texture2D* mTexture = nullptr;
    SpriteBatchNode* mBatchNode = nullptr;
    Rect mRect;
    bool mRectRotated = false;
    Vec2 mUnflippedOffsetPositionFromCenter;
    bool mFlipX = false;
    bool mFlipY = false;
    BlendFunc mBlendFunc;
    Color3B mColor;
    std::uint8_t mOpacity = 255;
    bool mOpacityModifyRGB = true;
    V3F_C4B_T2F_Quad mQuad;
    /// World-space copy of the quad, rebuilt when the transform or the local quad changed.
    V3F_C4B_T2F_Quad mWorldQuad;
    bool mWorldQuadDirty = true;
};

}  // namespace engine
