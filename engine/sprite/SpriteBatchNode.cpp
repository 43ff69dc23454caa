// Sprite batch node.
//
// Every visit walks the sprites in drawing order (z < 0 children, the sprite, the others) and
// gives each the next slot of the atlas. A slot remembers which sprite wrote it, so a sprite
// whose transform and quad did not change and that lands in the same slot as last time writes
// nothing; sprites after an insertion, removal or a hidden sprite shift and rewrite their
// quads. The atlas then goes out in one draw call with the batch's world transform as the
// model-view. Capacity doubles when the walk runs out of slots.
#include "engine/sprite/SpriteBatchNode.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"
#include "engine/sprite/Sprite.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& imageFile, std::size_t capacity) {
    return createAutoreleasedWith<SpriteBatchNode>(
        [&](SpriteBatchNode& batch) { return batch.initWithFile(imageFile, capacity); });
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* texture, std::size_t capacity) {
    return createAutoreleasedWith<SpriteBatchNode>(
        [&](SpriteBatchNode& batch) { return batch.initWithTexture(texture, capacity); });
}

SpriteBatchNode::~SpriteBatchNode() {
    // Children outlive the batch only if somebody else holds them; they must not point back.
    for (Node* child : mChildren)
        if (auto* sprite = dynamic_cast<Sprite*>(child)) sprite->setBatchNode(nullptr);
}

bool SpriteBatchNode::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (!texture || !Node::init()) return false;
    TextureAtlas* atlas = TextureAtlas::createWithTexture(texture, capacity);
    if (!atlas) return false;
    mAtlas = atlas;
    mSlotOwners.assign(capacity, nullptr);
    return true;
}

bool SpriteBatchNode::initWithFile(const std::string& imageFile, std::size_t capacity) {
    return initWithTexture(TextureCache::getInstance().addImage(imageFile), capacity);
}

Texture2D* SpriteBatchNode::getTexture() const {
    return mAtlas ? mAtlas->getTexture() : nullptr;
}

void SpriteBatchNode::grow(std::size_t needed) {
    const std::size_t capacity = std::max(needed, std::max<std::size_t>(1, mSlotOwners.size() * 2));
    mAtlas->resizeCapacity(capacity);
    mSlotOwners.resize(capacity, nullptr);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child || child->getParent()) return;
    if (!Sprite::isBatchableTree(child, getTexture())) {
        logTagged("sprite", "a batch node takes only sprites of its own texture");
        return;
    }
    Node::addChild(child, zOrder, tag);
    static_cast<Sprite*>(child)->setBatchNode(this);
    if (mChildren.size() > mSlotOwners.size()) grow(mChildren.size());
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == this) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = Node::getChildByTag(tag)) removeChild(child, cleanup);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : mChildren) static_cast<Sprite*>(child)->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
}

void SpriteBatchNode::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    if (!mVisible) {
        if (parentFlags & kVisitTransformDirty) mTransformDirty = true;
        return;
    }
    if (mTransformDirty || (parentFlags & kVisitTransformDirty))
        mWorldTransform = parentTransform * nodeToParentTransform();
    mTransformDirty = false;

    sortAllChildren();
    mDrawCount = 0;
    for (Node* child : mChildren) static_cast<Sprite*>(child)->visitInBatch(*this, nullptr, false);
    mAtlas->setTotalQuads(mDrawCount);
    if (mDrawCount > 0) mAtlas->drawQuads(renderer, mWorldTransform);
}

}  // namespace engine
