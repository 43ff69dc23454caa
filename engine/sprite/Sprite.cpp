// Sprite.
//
// The local quad (mQuad) holds positions in the sprite's own space, the vertex colours and the
// texture coordinates; each setter that changes one of them rewrites that part and marks the
// cached transformed quad stale. Drawing rebuilds the cached quad only when it is stale or the
// visit reports a transform change, so a sprite that does not move costs one copy of 96 bytes.
//
// Positions: the texture rectangle (its size as shown) sits centred in the content size,
// shifted by the trimming offset (mirrored with the flips).
#include "engine/sprite/Sprite.h"

#include <cstddef>

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sprite/QuadGeometry.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace engine {

namespace {

// Recurses together with setBatchNode, which calls this for each of its children. A node that is
// not a Sprite ends the descent, so its subtree is left untouched.
void setBatchRecursively(Node* node, SpriteBatchNode* batch) {
    if (auto* sprite = dynamic_cast<Sprite*>(node)) sprite->setBatchNode(batch);
}

}  // namespace

Sprite::Sprite() = default;

Sprite::~Sprite() {
    // A child can outlive this sprite if something else retains it, so its batch pointer is
    // cleared here.
    if (mBatchNode)
        for (Node* child : mChildren) setBatchRecursively(child, nullptr);
    if (mTexture) mTexture->release();
}

Sprite* Sprite::create() {
    return createAutoreleasedWith<Sprite>([](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& imageFile) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithFile(imageFile); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Null is refused here because the three-argument initWithTexture accepts a null texture.
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return texture && s.initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createAutoreleasedWith<Sprite>([&](Sprite& s) { return s.initWithSpriteFrameName(name); });
}

// Succeeds without a texture: the size is zero, and draw skips the sprite until a texture is set.
bool Sprite::init() {
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    // Retaining before releasing keeps the texture alive when the sprite is initialised again with
    // the one it already holds.
    if (texture) texture->retain();
    if (mTexture) mTexture->release();
    mTexture = texture;
    mBlendFunc = BlendFunc::alphaPremultiplied();
    mRGBA = RGBAState();
    mFlipX = mFlipY = false;
    // The flips and the offset must be reset before setTextureRect below, which builds the corner
    // positions from them.
    mUnflippedOffsetPositionFromCenter = Vec2();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    updateColor();
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    const Size size = texture->getContentSize();
    return initWithTexture(texture, Rect(0.0f, 0.0f, size.width, size.height), false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated())) return false;
    // initWithTexture has sized the sprite to the trimmed rectangle; this adds the frame's offset
    // and its untrimmed size.
    setDisplayFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().spriteFrameByName(name);
    if (!frame) {
        logTagged("sprite", "no sprite frame named %s", name.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithFile(const std::string& imageFile) {
    return initWithTexture(TextureCache::getInstance().addImage(imageFile));
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (!frame) return;
    // Tested before anything is stored, so a refused frame leaves the sprite as it was.
    if (mBatchNode && frame->getTexture() != mTexture) {
        logTagged("sprite", "a batched sprite cannot show a frame of another texture");
        return;
    }
    // The offset goes first because setTextureRect reads it when it places the quad.
    mUnflippedOffsetPositionFromCenter = frame->getOffset();
    setTexture(frame->getTexture());
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

// Compares by value rather than by pointer, so a different frame object with the same texture,
// rectangle, rotation and offset also counts as displayed.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame && frame->getTexture() == mTexture && frame->getRect() == mRect &&
           frame->isRotated() == mRectRotated && frame->getOffset() == mUnflippedOffsetPositionFromCenter;
}

SpriteFrame* Sprite::displayFrame() const {
    if (!mTexture) return nullptr;
    const float scale = Director::getInstance()->getContentScaleFactor();
    // The sprite keeps its measures in points, and they are scaled to pixels for the new frame.
    // With a scale factor of 2, a rectangle at (10, 20) of 50 x 30 is passed as (20, 40) of 100 x
    // 60.
    return SpriteFrame::create(mTexture, Rect(mRect.origin * scale, mRect.size * scale), mRectRotated,
                               mUnflippedOffsetPositionFromCenter * scale, getContentSize() * scale);
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    mRect = rect;
    mRectRotated = rotated;
    // Must precede updateVertexPositions, which centres the rectangle in the content size.
    setContentSize(untrimmedSize);
    updateVertexPositions();
    updateTextureCoords();
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == mTexture) return;
    if (mBatchNode) {
        logTagged("sprite", "a batched sprite keeps its batch's texture");
        return;
    }
    if (texture) texture->retain();
    if (mTexture) mTexture->release();
    mTexture = texture;
    // The rectangle stays the same, but its coordinates are fractions of the texture's size and so
    // depend on the new texture.
    updateTextureCoords();
}

void Sprite::setFlipX(bool flip) {
    if (mFlipX == flip) return;
    mFlipX = flip;
    // Positions change as well as texture coordinates, because a trimmed picture moves to the
    // other side of the content size.
    updateVertexPositions();
    updateTextureCoords();
}

void Sprite::setFlipY(bool flip) {
    if (mFlipY == flip) return;
    mFlipY = flip;
    updateVertexPositions();
    updateTextureCoords();
}

void Sprite::updateVertexPositions() {
    Vec2 offset = mUnflippedOffsetPositionFromCenter;
    if (mFlipX) offset.x = -offset.x;
    if (mFlipY) offset.y = -offset.y;
    // Example: content 100 wide, rectangle 60 wide, offset 5 gives x0 = 5 + 20 = 25, so the
    // picture spans 25 to 85. Flipped in x, x0 = -5 + 20 = 15 and it spans 15 to 75, the exact
    // mirror image within 0 to 100.
    const float x0 = offset.x + (mContentSize.width - mRect.size.width) * 0.5f;
    const float y0 = offset.y + (mContentSize.height - mRect.size.height) * 0.5f;
    quadgeometry::setPositions(mQuad, x0, y0, x0 + mRect.size.width, y0 + mRect.size.height, mVertexZ);
    mWorldQuadDirty = true;
}

void Sprite::updateTextureCoords() {
    if (mTexture) {
        // The coordinates are rebuilt unflipped each time and then swapped, so repeated calls do
        // not undo an earlier flip.
        quadgeometry::setTexCoords(mQuad, *mTexture, mRect, mRectRotated,
                                   Rect(0.0f, 0.0f, mRect.size.width, mRect.size.height));
        quadgeometry::flipTexCoords(mQuad, mFlipX, mFlipY);
    }
    mWorldQuadDirty = true;
}

void Sprite::setVertexZ(float z) {
    // The base call stores the depth that updateVertexPositions then writes into the corners.
    Node::setVertexZ(z);
    updateVertexPositions();
}

void Sprite::updateColor() {
    const Color4B color = mRGBA.vertexColor();
    // The same colour again (a fade holding its value, a cascade repeating itself) leaves the
    // cached quad as it is.
    if (mQuad.tl.colors == color && mQuad.bl.colors == color && mQuad.tr.colors == color && mQuad.br.colors == color)
        return;
    quadgeometry::setColor(mQuad, color);
    mWorldQuadDirty = true;
}

// Stores the pointer without retaining it and hands it down to the sprites below.
void Sprite::setBatchNode(SpriteBatchNode* batch) {
    mBatchNode = batch;
    // visitInBatch clears this flag without filling mWorldQuad, so a sprite leaving its batch must
    // be marked stale or draw would submit an old quad.
    mWorldQuadDirty = true;
    // Within a batch the cached transform is relative to the batch, so it cannot be carried over
    // when the batch changes.
    markTransformDirty();
    for (Node* child : mChildren) setBatchRecursively(child, batch);
}

// Checks the whole subtree, since visitInBatch casts children to Sprite without a check and draws
// them with the batch's single texture.
bool Sprite::isBatchableTree(const Node* node, const Texture2D* texture) {
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    if (!sprite || sprite->getTexture() != texture) return false;
    for (const Node* child : sprite->mChildren)
        if (!isBatchableTree(child, texture)) return false;
    return true;
}

void Sprite::addChild(Node* child, int zOrder, int tag) {
    if (!child) return;
    if (mBatchNode && !isBatchableTree(child, mTexture)) {
        logTagged("sprite", "a batched sprite takes only sprites of its batch's texture as children");
        return;
    }
    const bool wasOrphan = child->getParent() == nullptr;
    Node::addChild(child, zOrder, tag);
    // The parent is checked again after the base call, so the batch is passed on only if the child
    // was really added here.
    if (wasOrphan && child->getParent() == this) setBatchRecursively(child, mBatchNode);
}

void Sprite::removeChild(Node* child, bool cleanup) {
    // Done before the base call, while the child is sure to be alive; removal may drop its last
    // reference.
    if (child && child->getParent() == this && mBatchNode) setBatchRecursively(child, nullptr);
    Node::removeChild(child, cleanup);
}

void Sprite::removeChildByTag(int tag, bool cleanup) {
    // Goes through removeChild so that the batch pointer is cleared here too.
    if (Node* child = Node::getChildByTag(tag)) removeChild(child, cleanup);
}

void Sprite::removeAllChildrenWithCleanup(bool cleanup) {
    if (mBatchNode)
        for (Node* child : mChildren) setBatchRecursively(child, nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

// Works from the caller's transform and neither reads nor updates the cached quad or its stale
// flag.
void Sprite::writeWorldQuad(const AffineTransform& transform, V3F_C4B_T2F_Quad& out) const {
    quadgeometry::transformQuad(mQuad, transform, out);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) {
    // A batched sprite submits nothing itself; visitInBatch writes its quad into the batch.
    if (!mTexture || mBatchNode) return;
    if (mWorldQuadDirty || (flags & kVisitTransformDirty)) {
        quadgeometry::transformQuad(mQuad, transform, mWorldQuad);
        mWorldQuadDirty = false;
    }
    *renderer.reserveQuads(1, mTexture, mBlendFunc) = mWorldQuad;
}

void Sprite::visitInBatch(SpriteBatchNode& batch, const AffineTransform* parentInBatch, bool parentDirty) {
    if (!mVisible) {
        // The subtree's transforms are stale from here on; refresh them when it shows again.
        if (parentDirty) mTransformDirty = true;
        return;
    }
    const bool dirty = parentDirty || mTransformDirty;
    if (dirty) {
        // By value: right after a rebuild the computed transform is used, not the cache just
        // written (reading it back would wait on those stores).
        const AffineTransform local = nodeToParentTransformValue();
        if (parentInBatch)
            mWorldTransform = *parentInBatch * local;
        else
            mWorldTransform = local;
        mTransformDirty = false;
    }
    std::size_t i = 0;
    const std::size_t n = mChildren.size();
    if (n) {
        sortAllChildren();
        for (; i < n && mChildren[i]->getZOrder() < 0; ++i)
            static_cast<Sprite*>(mChildren[i])->visitInBatch(batch, &mWorldTransform, dirty);
    }
    bool unchanged = false;
    V3F_C4B_T2F_Quad& slot = batch.claimSlot(this, unchanged);
    if (!unchanged || dirty || mWorldQuadDirty) {
        quadgeometry::transformQuad(mQuad, mWorldTransform, slot);
        mWorldQuadDirty = false;
    }
    for (; i < n; ++i) static_cast<Sprite*>(mChildren[i])->visitInBatch(batch, &mWorldTransform, dirty);
}

}  // namespace engine
