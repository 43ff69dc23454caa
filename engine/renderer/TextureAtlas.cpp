// Texture atlas: a plain quad array in front of Renderer::drawQuadsNow. Growth doubles the
// capacity (at least one quad), so inserting one quad at a time stays cheap.
#include "engine/renderer/TextureAtlas.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureCache.h"

namespace engine {

TextureAtlas* TextureAtlas::create(const std::string& file, std::size_t capacity) {
    return createAutoreleasedWith<TextureAtlas>(
        [&](TextureAtlas& atlas) { return atlas.initWithFile(file, capacity); });
}

TextureAtlas* TextureAtlas::createWithTexture(Texture2D* texture, std::size_t capacity) {
    return createAutoreleasedWith<TextureAtlas>(
        [&](TextureAtlas& atlas) { return atlas.initWithTexture(texture, capacity); });
}

// Drops the reference taken in setTexture(); an atlas whose set-up failed may have no texture,
// hence the test.
TextureAtlas::~TextureAtlas() {
    if (mTexture) mTexture->release();
}

bool TextureAtlas::initWithFile(const std::string& file, std::size_t capacity) {
    // An image that cannot be read or decoded comes back from the cache as null, which
    // initWithTexture() turns into false.
    return initWithTexture(TextureCache::getInstance().addImage(file), capacity);
}

bool TextureAtlas::initWithTexture(Texture2D* texture, std::size_t capacity) {
    if (!texture) return false;
    setTexture(texture);
    // assign() overwrites the existing quads too, so a second set-up starts again from zeroed
    // quads.
    mQuads.assign(capacity, V3F_C4B_T2F_Quad());
    mTotalQuads = 0;
    return true;
}

void TextureAtlas::setTexture(Texture2D* texture) {
    // Retaining before releasing keeps the texture alive when the same one is set again and the
    // atlas holds its last reference.
    if (texture) texture->retain();
    if (mTexture) mTexture->release();
    mTexture = texture;
}

void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index) {
    if (index >= mQuads.size()) {
        logTagged("atlas", "quad %zu is outside the capacity of %zu", index, mQuads.size());
        return;
    }
    mQuads[index] = quad;
    // Writing past the quads in use also brings the gap into use: with 2 in use, index 5 gives 6,
    // and slots 2 to 4 are drawn with whatever they hold.
    mTotalQuads = std::max(mTotalQuads, index + 1);
}

void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad& quad, std::size_t index) {
    // The shift below writes slot mTotalQuads, so that slot must exist first. Capacity runs 0, 1,
    // 2, 4, 8.
    if (mTotalQuads == mQuads.size()) resizeCapacity(std::max<std::size_t>(1, mQuads.size() * 2));
    index = std::min(index, mTotalQuads);
    // Source and destination overlap, so the copy runs from the end: inserting at 1 with 3 in use
    // moves quad 2 to 3, then 1 to 2.
    std::copy_backward(mQuads.begin() + static_cast<std::ptrdiff_t>(index),
                       mQuads.begin() + static_cast<std::ptrdiff_t>(mTotalQuads),
                       mQuads.begin() + static_cast<std::ptrdiff_t>(mTotalQuads + 1));
    mQuads[index] = quad;
    ++mTotalQuads;
}

void TextureAtlas::removeQuadAtIndex(std::size_t index) {
    if (index >= mTotalQuads) return;
    // Moving down needs a forward copy. The last used slot keeps its old contents and merely falls
    // out of use.
    std::copy(mQuads.begin() + static_cast<std::ptrdiff_t>(index + 1),
              mQuads.begin() + static_cast<std::ptrdiff_t>(mTotalQuads),
              mQuads.begin() + static_cast<std::ptrdiff_t>(index));
    --mTotalQuads;
}

void TextureAtlas::setTotalQuads(std::size_t count) {
    mTotalQuads = std::min(count, mQuads.size());
}

void TextureAtlas::resizeCapacity(std::size_t capacity) {
    mQuads.resize(capacity, V3F_C4B_T2F_Quad());
    // Shrinking below the quads in use must lower the count as well, since drawing trusts it to
    // stay within the array.
    mTotalQuads = std::min(mTotalQuads, capacity);
}

void TextureAtlas::drawQuads(Renderer& renderer, const AffineTransform& modelView) {
    drawNumberOfQuads(renderer, mTotalQuads, 0, modelView);
}

void TextureAtlas::drawNumberOfQuads(Renderer& renderer, std::size_t count, std::size_t start,
                                     const AffineTransform& modelView) {
    if (start >= mTotalQuads) return;
    // The test above keeps this subtraction from wrapping. With 10 in use, start 8 and count 5
    // draw 2 quads.
    count = std::min(count, mTotalQuads - start);
    if (count == 0) return;
    renderer.drawQuadsNow(mQuads.data() + start, count, mTexture, mBlendFunc, modelView);
}

}  // namespace engine
