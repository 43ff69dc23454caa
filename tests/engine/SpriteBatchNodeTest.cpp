// Sprite batch nodes: membership rules, growth, one draw call per batch, drawing order and
// visibility inside the batch, quads kept in the batch's space.
#include <gtest/gtest.h>

#include "engine/scene/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "tests/engine/RenderFixture.h"

namespace {

using namespace engine;
using namespace rendertest;  // the fixture and its colours
using testsupport::near;

// One texture, three colours: the left third red, the middle green, the right blue.
class SpriteBatchNodeTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        mTexture = pixelTexture({kRed, kGreen, kBlue}, 3, 1);
        ASSERT_NE(mTexture, nullptr);
        mBatch = SpriteBatchNode::createWithTexture(mTexture, 4);
        mScene->addChild(mBatch);
    }

    /// A `size`-point square sprite of texel `colour` (0 red, 1 green, 2 blue) centred at (x, y).
    Sprite* square(int colour, float size, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(mTexture, Rect(static_cast<float>(colour), 0, 1, 1));
        sprite->setScale(size);
        sprite->setPosition(x, y);
        return sprite;
    }

    Texture2D* mTexture = nullptr;
    SpriteBatchNode* mBatch = nullptr;
};

TEST_F(SpriteBatchNodeTest, AcceptsOnlySpritesOfItsTexture) {
    mBatch->addChild(square(0, 10, 20, 20));
    mBatch->addChild(Sprite::createWithTexture(solidTexture(kWhite)));
    mBatch->addChild(Node::create());
    Sprite* withForeignChild = square(1, 10, 40, 40);
    withForeignChild->addChild(Sprite::createWithTexture(solidTexture(kWhite)));
    mBatch->addChild(withForeignChild);
    ASSERT_EQ(mBatch->getChildrenCount(), 1u);

    // A sprite in the batch takes only sprites of the batch's texture as children, and keeps it.
    Sprite* member = static_cast<Sprite*>(mBatch->getChildren()[0]);
    EXPECT_EQ(member->getBatchNode(), mBatch);
    member->addChild(Node::create());
    member->addChild(Sprite::createWithTexture(solidTexture(kWhite)));
    Sprite* child = square(2, 1, 0, 0);
    member->addChild(child);
    EXPECT_EQ(member->getChildrenCount(), 1u);
    EXPECT_EQ(child->getBatchNode(), mBatch);
    member->setTexture(solidTexture(kWhite));
    EXPECT_EQ(member->getTexture(), mTexture);

    // Leaving the batch clears the membership of the whole subtree.
    member->retain();
    mBatch->removeChild(member, true);
    EXPECT_EQ(member->getBatchNode(), nullptr);
    EXPECT_EQ(child->getBatchNode(), nullptr);
    member->release();
}

TEST_F(SpriteBatchNodeTest, CapacityGrowsAndTheWholeSubtreeIsOneDrawCall) {
    EXPECT_EQ(mBatch->getCapacity(), 4u);
    for (int i = 0; i < 40; ++i) {
        Sprite* sprite = square(i % 3, 2, static_cast<float>(4 * (i % 10) + 2), static_cast<float>(4 * (i / 10) + 2));
        sprite->addChild(square(0, 0.5f, 0.5f, 0.5f));  // a child sprite, drawn in the batch too
        mBatch->addChild(sprite);
    }
    render();
    EXPECT_GE(mBatch->getCapacity(), 80u);
    EXPECT_EQ(mBatch->getTextureAtlas()->getTotalQuads(), 80u);
    EXPECT_EQ(mDrawCalls, 1u);
}

TEST_F(SpriteBatchNodeTest, DrawingOrderAndVisibilityInsideTheBatch) {
    // A letter with a halo behind it: the halo is the letter's child at z -1.
    Sprite* letter = square(0, 10, 64, 64);
    Sprite* halo = square(1, 3, 0.5f, 0.5f);  // 30 points in the letter's scaled space
    letter->addChild(halo, -1);
    mBatch->addChild(letter);
    // Two overlapping sprites: the later arrival covers, a higher z covers.
    Sprite* first = square(2, 20, 20, 20);
    Sprite* second = square(0, 20, 20, 20);
    mBatch->addChild(first);
    mBatch->addChild(second);

    auto frame = render();
    EXPECT_EQ(mDrawCalls, 1u);
    EXPECT_PRED3(near, pixel(frame, 64, 64), kRed, 2);
    EXPECT_PRED3(near, pixel(frame, 64, 76), kGreen, 2);
    EXPECT_PRED3(near, pixel(frame, 20, 20), kRed, 2);

    mBatch->reorderChild(first, 1);
    halo->setZOrder(1);
    frame = render();
    EXPECT_PRED3(near, pixel(frame, 20, 20), kBlue, 2);
    EXPECT_PRED3(near, pixel(frame, 64, 64), kGreen, 2);

    // Hidden sprites leave their slots to others; shown again they come back where they are now.
    first->setVisible(false);
    letter->setVisible(false);
    letter->setPosition(100, 100);
    frame = render();
    EXPECT_PRED3(near, pixel(frame, 20, 20), kRed, 2);
    EXPECT_PRED3(near, pixel(frame, 64, 64), kBlack, 2);
    EXPECT_PRED3(near, pixel(frame, 100, 100), kBlack, 2);
    first->setVisible(true);
    letter->setVisible(true);
    frame = render();
    EXPECT_PRED3(near, pixel(frame, 20, 20), kBlue, 2);
    EXPECT_PRED3(near, pixel(frame, 100, 100), kGreen, 2);

    // Removing a sprite moves the others' quads down the atlas.
    mBatch->removeChild(letter, true);
    frame = render();
    EXPECT_EQ(mBatch->getTextureAtlas()->getTotalQuads(), 2u);
    EXPECT_PRED3(near, pixel(frame, 100, 100), kBlack, 2);
    EXPECT_PRED3(near, pixel(frame, 20, 20), kBlue, 2);
}

TEST_F(SpriteBatchNodeTest, QuadsStayInTheBatchSpaceWhileTheBatchMoves) {
    Sprite* sprite = square(1, 10, 20, 20);
    mBatch->addChild(sprite);
    render();
    const V3F_C4B_T2F_Quad before = mBatch->getTextureAtlas()->getQuads()[0];
    mBatch->setPosition(50, 60);
    auto frame = render();
    const V3F_C4B_T2F_Quad after = mBatch->getTextureAtlas()->getQuads()[0];
    EXPECT_FLOAT_EQ(after.bl.vertices.x, before.bl.vertices.x);
    EXPECT_FLOAT_EQ(after.bl.vertices.y, before.bl.vertices.y);
    EXPECT_FLOAT_EQ(after.bl.vertices.x, 15);
    EXPECT_PRED3(near, pixel(frame, 70, 80), kGreen, 2);
    EXPECT_PRED3(near, pixel(frame, 20, 20), kBlack, 2);

    // A colour change inside the batch reaches the atlas without any move.
    sprite->setOpacity(0);
    EXPECT_PRED3(near, pixel(render(), 70, 80), kBlack, 2);
}

TEST_F(SpriteBatchNodeTest, MissingImageGivesNoBatch) {
    EXPECT_EQ(SpriteBatchNode::create("no_such_image.png"), nullptr);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(nullptr), nullptr);
}

}  // namespace
