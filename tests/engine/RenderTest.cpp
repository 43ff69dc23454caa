// Headless drawing of sprites, batches and colour layers: the frame is read back and checked
// at known places, and draw calls are counted.
#include <gtest/gtest.h>

#include "engine/scene/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "tests/engine/RenderFixture.h"

namespace {

using namespace engine;
using namespace rendertest;  // the fixture and its colours
using testsupport::near;

class RenderTest : public rendertest::RenderFixture {
protected:
    /// A sprite of a solid texture, `size` points square, centred at (x, y).
    Sprite* square(Texture2D* texture, float size, float x, float y) {
        Sprite* sprite = Sprite::createWithTexture(texture);
        sprite->setScale(size / texture->getContentSize().width);
        sprite->setPosition(x, y);
        return sprite;
    }
};

TEST_F(RenderTest, SpritesAndLayersShowTheirColoursWhereTheyArePlaced) {
    mScene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 64, 128));
    mScene->addChild(square(solidTexture(kRed), 20, 96, 32));
    Sprite* green = square(solidTexture(kGreen), 20, 96, 96);
    mScene->addChild(green);

    auto frame = render();
    EXPECT_PRED3(near, pixel(frame, 10, 10), kBlue, 2);
    EXPECT_PRED3(near, pixel(frame, 63, 100), kBlue, 2);
    EXPECT_PRED3(near, pixel(frame, 64, 100), kBlack, 2);
    EXPECT_PRED3(near, pixel(frame, 96, 32), kRed, 2);
    EXPECT_PRED3(near, pixel(frame, 96, 96), kGreen, 2);
    EXPECT_PRED3(near, pixel(frame, 96, 64), kBlack, 2);

    // Moving, hiding and showing again: the cached quads follow.
    green->setPosition(20, 20);
    frame = render();
    EXPECT_PRED3(near, pixel(frame, 20, 20), kGreen, 2);
    EXPECT_PRED3(near, pixel(frame, 96, 96), kBlack, 2);
}

TEST_F(RenderTest, HiddenSpriteUnderAMovingParentReappearsWhereTheParentIsNow) {
    Node* parent = Node::create();
    mScene->addChild(parent);
    Sprite* sprite = square(solidTexture(kRed), 10, 20, 20);
    parent->addChild(sprite);
    render();

    sprite->setVisible(false);
    parent->setPosition(60, 60);
    render();
    sprite->setVisible(true);
    auto frame = render();
    EXPECT_PRED3(near, pixel(frame, 80, 80), kRed, 2);
    EXPECT_PRED3(near, pixel(frame, 20, 20), kBlack, 2);
}

// Overlapping sprites: the higher z order covers, equal z orders in order of arrival, and
// reordering puts a sprite in front of those that already have its z.
TEST_F(RenderTest, OverlapFollowsZOrderThenArrival) {
    struct Case {
        int redZ, greenZ, blueZ;
        Color4B expected;
    };
    const Case cases[] = {
        {0, 0, 0, kBlue},
        {2, 1, 0, kRed},
        {0, 1, -1, kGreen},
        {-3, -3, -5, kGreen},
    };
    for (const Case& c : cases) {
        mScene->removeAllChildren();
        mScene->addChild(square(solidTexture(kRed), 40, 64, 64), c.redZ);
        mScene->addChild(square(solidTexture(kGreen), 40, 64, 64), c.greenZ);
        mScene->addChild(square(solidTexture(kBlue), 40, 64, 64), c.blueZ);
        auto frame = render();
        EXPECT_PRED3(near, pixel(frame, 64, 64), c.expected, 2) << c.redZ << " " << c.greenZ << " " << c.blueZ;
    }

    mScene->removeAllChildren();
    Sprite* red = square(solidTexture(kRed), 40, 64, 64);
    mScene->addChild(red, 1);
    mScene->addChild(square(solidTexture(kGreen), 40, 64, 64), 1);
    mScene->reorderChild(red, 1);
    EXPECT_PRED3(near, pixel(render(), 64, 64), kRed, 2);
}

TEST_F(RenderTest, FadedSpriteBlendsWithPremultipliedAlpha) {
    mScene->addChild(LayerColor::create(Color4B(0, 0, 255, 255)));
    Sprite* sprite = square(solidTexture(kWhite), 40, 64, 64);
    sprite->setColor(Color3B(255, 0, 0));
    sprite->setOpacity(128);
    mScene->addChild(sprite);
    // Red at half opacity over blue.
    EXPECT_PRED3(near, pixel(render(), 64, 64), Color4B(128, 0, 127, 255), 3);

    // A half-transparent texel (premultiplied on upload) at full sprite opacity.
    mScene->removeChild(sprite);
    mScene->addChild(square(solidTexture(Color4B(255, 255, 255, 64)), 40, 64, 64));
    EXPECT_PRED3(near, pixel(render(), 64, 64), Color4B(64, 64, 255, 255), 3);
}

TEST_F(RenderTest, ABatchOfAThousandSpritesIsOneDrawCall) {
    Texture2D* texture = solidTexture(kRed);
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 29);
    mScene->addChild(batch);
    for (int i = 0; i < 1000; ++i)
        batch->addChild(square(texture, 2, static_cast<float>(i % 100), 2.0f * static_cast<float>(i / 100)));
    auto frame = render();
    EXPECT_EQ(mDrawCalls, 1u);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1000u);
    EXPECT_PRED3(near, pixel(frame, 50, 10), kRed, 2);
}

TEST_F(RenderTest, LooseSpritesOfOneTextureAndBlendShareADrawCall) {
    Texture2D* texture = solidTexture(kGreen);
    for (int i = 0; i < 1000; ++i)
        mScene->addChild(square(texture, 2, static_cast<float>(i % 100), 2.0f * static_cast<float>(i / 100)));
    render();
    EXPECT_EQ(mDrawCalls, 1u);

    // Another texture in between, or another blend, starts a new draw call.
    mScene->addChild(square(solidTexture(kRed), 2, 120, 120));
    Sprite* additive = square(texture, 2, 124, 124);
    additive->setBlendFunc(BlendFunc::additive());
    mScene->addChild(additive);
    mScene->addChild(square(texture, 2, 110, 110));
    render();
    EXPECT_EQ(mDrawCalls, 4u);
}

}  // namespace
