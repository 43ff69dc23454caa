#pragma once

#include <string>

#include "engine/base/RGBAStateProtocol.h"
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
/// when the texture's wrap mode is GL_REPEAT. Vertex colours follow the premultiplied-alpha
/// convention: with opacity-modifies-RGB (the default) they are colour x opacity / 255 in the
/// colour channels and the opacity in alpha.
///
/// A loose sprite keeps its quad in world points, rebuilt only when its transform or its own
/// quad changed, and hands it to the renderer, which merges neighbours with the same texture
/// and blend function into one draw call. A sprite inside a SpriteBatchNode must use the
/// batch's texture, may only have sprites as children, and is drawn in the batch's single draw
/// call; its quad and its transform of the last visit are then in the batch node's space.
class Sprite : public Node, public RGBAStateProtocol {
public:
    /// An autoreleased sprite without texture (draws nothing until it gets one).
    static Sprite* create();
    /// A sprite of a whole image file (through the texture cache); null when it cannot be read.
    static Sprite* create(const std::string& imageFile);
    /// A sprite of the whole texture; null without one.
    static Sprite* createWithTexture(Texture2D* texture);
    /// `rect` in points of the texture.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A sprite showing `frame`; null without one.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A sprite of the cached frame `name`; null when there is no such frame.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    /// Shows `rect` (points of `texture`, which is retained; may be null); `rotated` as for
    /// sprite frames. Anchor (0.5, 0.5), white, opaque.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture, const Rect& rect) { return initWithTexture(texture, rect, false); }
    /// The whole texture; false without one.
    bool initWithTexture(Texture2D* texture);
    /// False without a frame.
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    /// False (with a log line) when the frame cache has no frame `name`.
    bool initWithSpriteFrameName(const std::string& name);
    /// False when the image cannot be read.
    bool initWithFile(const std::string& imageFile);

    /// Shows `frame` (texture, rectangle, rotation, offset); the content size becomes the
    /// frame's original size. Null is ignored; inside a batch a frame of another texture is
    /// refused with a log line.
    virtual void setDisplayFrame(SpriteFrame* frame);
    /// True when the sprite shows exactly `frame`'s texture and rectangle.
    bool isFrameDisplayed(const SpriteFrame* frame) const;
    /// A new frame (autoreleased) describing what the sprite shows now; null without texture.
    SpriteFrame* displayFrame() const;

    /// Shows `rect` (points of the texture); the content size becomes its size.
    void setTextureRect(const Rect& rect);
    /// Shows `rect` (rotated on the sheet or not) centred, after the trimming offset, in a
    /// content size of `untrimmedSize` points.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return mRect; }
    bool isTextureRectRotated() const { return mRectRotated; }
    /// Replaces the texture (retained), keeping the rectangle. Inside a batch only the batch's
    /// texture is accepted.
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return mTexture; }

    /// Mirrors the picture (and the trimming offset) horizontally or vertically.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return mFlipX; }
    bool isFlipY() const { return mFlipY; }

    /// Blend function of a loose sprite (a batch node draws with its own).
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    void setVertexZ(float z) override;

    /// The quad in the sprite's own space (positions in points, before the node transform).
    const V3F_C4B_T2F_Quad& getQuad() const { return mQuad; }
    /// The batch node drawing this sprite, or null.
    SpriteBatchNode* getBatchNode() const { return mBatchNode; }
    /// Called by batch nodes when the sprite (and, recursively, its children) joins or leaves
    /// one; the cached quad is rebuilt for the new space.
    void setBatchNode(SpriteBatchNode* batch);

    using Node::addChild;
    /// Inside a batch only sprites of the batch's texture are accepted (others are refused
    /// with a log line); they join the batch.
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;
    /// Writes the sprite's quad transformed by `transform` into `out`.
    void writeWorldQuad(const AffineTransform& transform, V3F_C4B_T2F_Quad& out) const;
    /// Called by the batch node while it draws: brings the transform (relative to the batch;
    /// `parentInBatch` null for the batch's own children) and the quad up to date and stores
    /// the quads of this sprite and its visible children in the batch's drawing order.
    void visitInBatch(SpriteBatchNode& batch, const AffineTransform* parentInBatch, bool parentDirty);
    /// True when `node` and its whole subtree are sprites of `texture` (what a batch accepts).
    static bool isBatchableTree(const Node* node, const Texture2D* texture);

    ~Sprite() override;
    Sprite();

protected:
    void updateTextureCoords();
    /// Recolours the quad from the colour-and-opacity state.
    void updateColor() override;
    void updateVertexPositions();

    // The fields drawing reads every frame come first, next to the node's own, so that a
    // visit touches as few cache lines as possible.
    bool mWorldQuadDirty = true;
    V3F_C4B_T2F_Quad mQuad;
    Texture2D* mTexture = nullptr;
    SpriteBatchNode* mBatchNode = nullptr;
    Rect mRect;
    bool mRectRotated = false;
    Vec2 mUnflippedOffsetPositionFromCenter;
    bool mFlipX = false;
    bool mFlipY = false;
    BlendFunc mBlendFunc;
    /// World-space copy of the quad (loose sprites), rebuilt when the transform or the local
    /// quad changed; batched sprites keep theirs in the batch's atlas.
    V3F_C4B_T2F_Quad mWorldQuad;
};

}  // namespace engine
