#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Renderer;
class Texture2D;

/// A texture and an array of quads drawn with it in one draw call (the position-texture-colour
/// program).
///
/// The array has a capacity; the first `getTotalQuads()` quads are in use and are the ones
/// drawn. Quads are in the space of the node that draws them: `drawQuads` takes that node's
/// node-to-world transform as the model-view.
class TextureAtlas : public Ref {
public:
    /// An autoreleased atlas of the image `file` (through the texture cache) with room for
    /// `capacity` quads; null when the image cannot be read.
    static TextureAtlas* create(const std::string& file, std::size_t capacity);
    /// The same for a texture (retained); null without one.
    static TextureAtlas* createWithTexture(Texture2D* texture, std::size_t capacity);
    ~TextureAtlas() override;

    /// The set-up of create() for an object made with new; false where create() gives null.
    [[nodiscard]] bool initWithFile(const std::string& file, std::size_t capacity);
    [[nodiscard]] bool initWithTexture(Texture2D* texture, std::size_t capacity);

    /// The texture of every quad (retained).
    Texture2D* getTexture() const { return mTexture; }
    /// Replaces the texture (retained).
    void setTexture(Texture2D* texture);
    /// Blend function of the draw call (premultiplied alpha by default).
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    /// Room for quads; it grows when a quad is inserted into a full atlas.
    std::size_t getCapacity() const { return mQuads.size(); }
    /// Quads in use (the first ones of the array).
    std::size_t getTotalQuads() const { return mTotalQuads; }
    /// The whole array (capacity quads); the caller may write any quad of it directly.
    V3F_C4B_T2F_Quad* getQuads() { return mQuads.data(); }
    const V3F_C4B_T2F_Quad* getQuads() const { return mQuads.data(); }

    /// Writes `quad` at `index` (< capacity); the quads in use then reach at least index + 1.
    /// An index outside the capacity is ignored (with a log line).
    void updateQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index);
    /// Inserts `quad` at `index` (clamped to the quads in use), moving the following quads up;
    /// a full atlas grows first.
    void insertQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index);
    /// Removes the quad at `index`, moving the following quads down; ignored past the end.
    void removeQuadAtIndex(std::size_t index);
    /// No quads in use (the array keeps its contents and capacity).
    void removeAllQuads() { mTotalQuads = 0; }
    /// Declares the first `count` quads (at most the capacity) in use, leaving their contents.
    void setTotalQuads(std::size_t count);
    /// Sets the capacity; new quads are zero, quads past it are dropped.
    void resizeCapacity(std::size_t capacity);

    /// Draws every quad in use with `modelView` (the drawing node's node-to-world transform):
    /// one draw call, after what the renderer had pending.
    void drawQuads(Renderer& renderer, const AffineTransform& modelView);
    /// Draws `count` quads from `start` (clamped to the quads in use) in one draw call.
    void drawNumberOfQuads(Renderer& renderer, std::size_t count, std::size_t start, const AffineTransform& modelView);

    TextureAtlas() = default;

private:
    Texture2D* mTexture = nullptr;
    BlendFunc mBlendFunc = BlendFunc::alphaPremultiplied();
    std::vector<V3F_C4B_T2F_Quad> mQuads;
    std::size_t mTotalQuads = 0;
};

}  // namespace engine
