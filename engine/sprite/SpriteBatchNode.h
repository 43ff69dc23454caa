#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/renderer/TextureAtlas.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class Texture2D;

/// Draws all its sprites, and their sprite children, in one draw call.
///
/// Children must be sprites of the batch's texture (others are refused with a log line); they
/// keep their z order, arrival order and visibility, and their quads live in the batch's space
/// in a texture atlas, so moving the batch itself rebuilds no quad. The capacity (quads) grows
/// as needed.
class SpriteBatchNode : public Node {
public:
    /// The capacity the tunnel and most users start with.
    static constexpr std::size_t kDefaultCapacity = 29;

    /// An autoreleased batch of the image `imageFile` (through the texture cache); null when it
    /// cannot be read.
    static SpriteBatchNode* create(const std::string& imageFile, std::size_t capacity = kDefaultCapacity);
    /// An autoreleased batch of `texture` (retained); null without one.
    static SpriteBatchNode* createWithTexture(Texture2D* texture, std::size_t capacity = kDefaultCapacity);

    /// The set-up of create() for an object made with new; false where create() gives null.
    [[nodiscard]] bool initWithTexture(Texture2D* texture, std::size_t capacity);
    [[nodiscard]] bool initWithFile(const std::string& imageFile, std::size_t capacity);

    /// The texture every child must use.
    Texture2D* getTexture() const;
    /// The atlas holding the quads of the last drawing (owned by the batch).
    TextureAtlas* getTextureAtlas() const { return mAtlas.get(); }
    /// Quads the batch has room for before it grows.
    std::size_t getCapacity() const { return mSlotOwners.size(); }
    /// Blend function of the draw call (premultiplied alpha by default).
    void setBlendFunc(const BlendFunc& blend) { mAtlas->setBlendFunc(blend); }
    const BlendFunc& getBlendFunc() const { return mAtlas->getBlendFunc(); }

    using Node::addChild;
    /// Adds a sprite of the batch's texture (with its children); anything else is refused.
    void addChild(Node* child, int zOrder, int tag) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeChildByTag(int tag, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// Brings the sprites' quads up to date in drawing order and draws them in one call.
    void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) override;

    /// Used by sprites while the batch draws: the next quad slot in drawing order for `sprite`;
    /// `unchanged` tells whether the slot already holds that sprite's quad from the last drawing.
    V3F_C4B_T2F_Quad& claimSlot(const Sprite* sprite, bool& unchanged) {
        if (mDrawCount == mSlotOwners.size()) grow(mDrawCount + 1);
        unchanged = mSlotOwners[mDrawCount] == sprite;
        mSlotOwners[mDrawCount] = sprite;
        return mAtlas->getQuads()[mDrawCount++];
    }

    SpriteBatchNode() = default;
    ~SpriteBatchNode() override;

private:
    /// Raises the capacity to at least `needed` quads.
    void grow(std::size_t needed);

    RefPtr<TextureAtlas> mAtlas;
    /// Which sprite's quad each atlas slot holds since the last drawing.
    std::vector<const Sprite*> mSlotOwners;
    std::size_t mDrawCount = 0;
};

}  // namespace engine
