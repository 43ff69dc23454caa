// Texture atlases: the quad array's bookkeeping and drawing in one call with a node's
// transform.
#include <gtest/gtest.h>

#include "engine/renderer/TextureAtlas.h"
#include "engine/sprite/QuadGeometry.h"
#include "tests/engine/RenderFixture.h"

namespace {

using namespace engine;
using rendertest::kBlack;
using rendertest::kGreen;
using rendertest::kRed;
using testsupport::near;

/// A quad marked by its x position, covering (x, y) to (x + size, y + size) with the whole
/// texture, tinted.
V3F_C4B_T2F_Quad quadAt(float x, float y = 0, float size = 1, Color4B tint = {255, 255, 255, 255}) {
    V3F_C4B_T2F_Quad q;
    quadgeometry::setPositions(q, x, y, x + size, y + size, 0);
    quadgeometry::setColor(q, tint);
    // v grows downwards, so the top corners get 0 and the bottom ones 1, which shows the texture
    // upright.
    q.tl.texCoords = {0, 0};
    q.bl.texCoords = {0, 1};
    q.tr.texCoords = {1, 0};
    q.br.texCoords = {1, 1};
    return q;
}

/// The x positions of the quads in use.
std::vector<float> marks(const TextureAtlas& atlas) {
    // Reads the mark back from the bottom left corner. A slot that was never written also reads as
    // 0, so a 0 in the expected lists may be a gap or quadAt(0).
    std::vector<float> xs;
    for (std::size_t i = 0; i < atlas.getTotalQuads(); ++i) xs.push_back(atlas.getQuads()[i].bl.vertices.x);
    return xs;
}

/// A node that draws an atlas with its own transform.
class AtlasNode : public Node {
public:
    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t) override {
        // A negative count draws the whole atlas; otherwise mCount quads are drawn starting at
        // index mStart.
        if (mCount < 0)
            mAtlas->drawQuads(renderer, transform);
        else
            mAtlas->drawNumberOfQuads(renderer, static_cast<std::size_t>(mCount), mStart, transform);
    }
    // Holds a reference, so the atlas lives as long as the node that draws it.
    RefPtr<TextureAtlas> mAtlas;
    int mCount = -1;
    std::size_t mStart = 0;
};

class TextureAtlasTest : public rendertest::RenderFixture {};

TEST_F(TextureAtlasTest, QuadBookkeeping) {
    TextureAtlas* atlas = TextureAtlas::createWithTexture(solidTexture(kRed), 4);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->getCapacity(), 4u);
    EXPECT_EQ(atlas->getTotalQuads(), 0u);

    // Writing past the end raises the total to index + 1, here 3, and the skipped slots 0 and 1
    // count as quads.
    atlas->updateQuad(quadAt(2), 2);
    EXPECT_EQ(marks(*atlas), (std::vector<float>{0, 0, 2}));
    atlas->updateQuad(quadAt(0), 0);
    atlas->updateQuad(quadAt(9), 4);  // outside the capacity: ignored
    EXPECT_EQ(marks(*atlas), (std::vector<float>{0, 0, 2}));

    // Inserting moves the later quads up by one instead of overwriting, which fills the capacity
    // of 4.
    atlas->insertQuad(quadAt(1), 1);
    EXPECT_EQ(marks(*atlas), (std::vector<float>{0, 1, 0, 2}));
    atlas->insertQuad(quadAt(7), 99);  // full: grows, appends
    EXPECT_EQ(marks(*atlas), (std::vector<float>{0, 1, 0, 2, 7}));
    EXPECT_GE(atlas->getCapacity(), 5u);

    // Removal closes the gap and keeps the order of the rest; an index past the end, as with 10
    // below, changes nothing.
    atlas->removeQuadAtIndex(2);
    EXPECT_EQ(marks(*atlas), (std::vector<float>{0, 1, 2, 7}));
    atlas->removeQuadAtIndex(10);
    EXPECT_EQ(atlas->getTotalQuads(), 4u);

    // Shrinking below the total cuts quads off the end: of 0, 1, 2, 7 the first two stay.
    atlas->resizeCapacity(2);
    EXPECT_EQ(atlas->getCapacity(), 2u);
    EXPECT_EQ(marks(*atlas), (std::vector<float>{0, 1}));
    atlas->removeAllQuads();
    EXPECT_EQ(atlas->getTotalQuads(), 0u);
    EXPECT_EQ(atlas->getCapacity(), 2u);
}

TEST_F(TextureAtlasTest, DrawsItsQuadsInOneCallWithTheNodeTransform) {
    TextureAtlas* atlas = TextureAtlas::createWithTexture(solidTexture(rendertest::kWhite), 256);
    ASSERT_NE(atlas, nullptr);
    // Fills all 256 slots with quads of zero size, which cover no pixels but count towards the
    // total, so the two visible ones sit far apart in one full atlas.
    for (std::size_t i = 0; i < atlas->getCapacity(); ++i) atlas->updateQuad(V3F_C4B_T2F_Quad(), i);
    atlas->updateQuad(quadAt(0, 0, 10, kRed), 3);
    atlas->updateQuad(quadAt(20, 0, 10, kGreen), 200);
    auto* node = new AtlasNode();
    node->mAtlas = atlas;
    node->setPosition(30, 40);
    mScene->addChild(node);
    // Gives up the reference from new. The scene keeps the node alive, which is why the pointer
    // can still be used below.
    node->release();

    auto frame = render();
    EXPECT_EQ(mDrawCalls, 1u);
    // The node at (30, 40) moves the red quad to x 30 to 40 and the green one to x 50 to 60.
    // Without the transform red would cover (5, 5), which must stay black.
    EXPECT_PRED3(near, pixel(frame, 35, 45), kRed, 2);
    EXPECT_PRED3(near, pixel(frame, 55, 45), kGreen, 2);
    EXPECT_PRED3(near, pixel(frame, 5, 5), kBlack, 2);

    // Covers indices 200 to 255, so the red quad at index 3 is left out.
    node->mCount = 56;
    node->mStart = 200;  // only the green one
    frame = render();
    EXPECT_PRED3(near, pixel(frame, 35, 45), kBlack, 2);
    EXPECT_PRED3(near, pixel(frame, 55, 45), kGreen, 2);

    // A start equal to the total leaves nothing to draw, and then no draw call may be issued at
    // all.
    node->mStart = 256;  // nothing
    render();
    EXPECT_EQ(mDrawCalls, 0u);
}

TEST_F(TextureAtlasTest, MissingImageGivesNoAtlas) {
    EXPECT_EQ(TextureAtlas::create("no_such_image.png", 8), nullptr);
    EXPECT_EQ(TextureAtlas::createWithTexture(nullptr, 8), nullptr);
}

}  // namespace
