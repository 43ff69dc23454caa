// Sprites: geometry and hit tests under transforms, the local quad (positions, colours,
// texture coordinates with flips, offsets and repeat wrap), and repeating textures on screen.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine/RenderFixture.h"

namespace {

using namespace engine;
using rendertest::kBlue;
using rendertest::kGreen;
using rendertest::kRed;
using rendertest::kWhite;
using testsupport::near;

class SpriteTest : public rendertest::RenderFixture {};

struct TransformCase {
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;  // bounding box in the parent, for a 40 x 20 sprite at (100, 50)
};

TEST_F(SpriteTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    const TransformCase cases[] = {
        {{0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
        {{0.0f, 0.0f}, 1, 1, 0, {100, 50, 40, 20}},
        {{1.0f, 1.0f}, 2, 3, 0, {20, -10, 80, 60}},
        {{0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
        // Clockwise quarter turn about the bottom-left corner: the sprite hangs below.
        {{0.0f, 0.0f}, 1, 1, 90, {100, 10, 20, 40}},
        {{0.5f, 0.5f}, -1, 1, 180, {80, 40, 40, 20}},
    };
    for (const TransformCase& c : cases) {
        Sprite* sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 40, 20));
        sprite->setAnchorPoint(c.anchor);
        sprite->setScaleX(c.scaleX);
        sprite->setScaleY(c.scaleY);
        sprite->setRotation(c.rotation);
        sprite->setPosition(100, 50);
        const Rect box = sprite->boundingBox();
        EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3) << c.rotation;
        EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3) << c.rotation;
        EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.rotation;
        EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.rotation;
    }
}

TEST_F(SpriteTest, HitTestInNodeSpaceOfARotatedScaledSprite) {
    Node* parent = Node::create();
    parent->setPosition(10, 10);
    mScene->addChild(parent);
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 40, 20));
    sprite->setPosition(50, 50);
    sprite->setRotation(45);
    sprite->setScale(2);
    parent->addChild(sprite);
    const Rect local(0, 0, 40, 20);
    const float d = 30.0f / std::sqrt(2.0f);  // 30 points along the sprite's long axis, clockwise 45 degrees
    struct Case {
        Vec2 world;
        bool inside;
    };
    const Case cases[] = {
        {{60, 60}, true},                   // the anchor
        {{60 + d, 60 - d}, true},           // along the long axis, inside its half length of 40
        {{60 + 2 * d, 60 - 2 * d}, false},  // 60 points out: past the end
        {{60 + d, 60 + d}, false},          // 30 points across: past the half width of 20
        {{60 + 0.5f * d, 60 + 0.5f * d}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(local.containsPoint(sprite->convertToNodeSpace(c.world)), c.inside) << c.world.x << "," << c.world.y;
}

TEST_F(SpriteTest, VertexColoursArePremultipliedUnlessSwitchedOff) {
    Sprite* sprite = Sprite::create();
    sprite->setColor(Color3B(200, 100, 50));
    sprite->setOpacity(128);
    EXPECT_EQ(sprite->getQuad().tl.colors, Color4B(100, 50, 25, 128));
    EXPECT_EQ(sprite->getQuad().br.colors, Color4B(100, 50, 25, 128));
    sprite->setOpacityModifyRGB(false);
    EXPECT_EQ(sprite->getQuad().bl.colors, Color4B(200, 100, 50, 128));
}

TEST_F(SpriteTest, TextureRectGivesPositionsAndTexCoordsWithFlips) {
    // A 64 x 32 texture; the rectangle (16, 8, 32, 16) in points (one pixel per point).
    Sprite* sprite = Sprite::createWithTexture(solidTexture(kWhite, 64, 32), Rect(16, 8, 32, 16));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    const V3F_C4B_T2F_Quad& q = sprite->getQuad();
    EXPECT_FLOAT_EQ(q.bl.vertices.x, 0);
    EXPECT_FLOAT_EQ(q.bl.vertices.y, 0);
    EXPECT_FLOAT_EQ(q.tr.vertices.x, 32);
    EXPECT_FLOAT_EQ(q.tr.vertices.y, 16);
    // Top left of the picture is the rectangle's origin on the texture.
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.25f);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 0.75f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.75f);

    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.75f);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.25f);
    sprite->setFlipY(true);
    EXPECT_FLOAT_EQ(q.tl.texCoords.u, 0.75f);
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.75f);
    EXPECT_FLOAT_EQ(q.br.texCoords.u, 0.25f);
    EXPECT_FLOAT_EQ(q.br.texCoords.v, 0.25f);
}

TEST_F(SpriteTest, TrimmedFrameSitsAtItsOffsetAndFlipMirrorsIt) {
    // A 10 x 6 picture trimmed out of a 20 x 10 original, its centre 3 points right of and
    // 1 point above the original's centre.
    SpriteFrame* frame =
        SpriteFrame::create(solidTexture(kWhite, 32, 32), Rect(4, 4, 10, 6), false, Vec2(3, 1), Size(20, 10));
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(20, 10));
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 8);  // (20 - 10) / 2 + 3
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.y, 3);  // (10 - 6) / 2 + 1
    EXPECT_TRUE(sprite->isFrameDisplayed(frame));
    sprite->setFlipX(true);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.x, 2);
    EXPECT_FLOAT_EQ(sprite->getQuad().bl.vertices.y, 3);
    SpriteFrame* copy = sprite->displayFrame();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getRectInPixels(), frame->getRectInPixels());
    EXPECT_EQ(copy->getOriginalSizeInPixels(), frame->getOriginalSizeInPixels());
}

TEST_F(SpriteTest, ContentScaleFactorTurnsPixelsIntoPoints) {
    Director::getInstance()->setContentScaleFactor(0.5f);
    Texture2D* texture = solidTexture(kWhite, 32, 16);
    Sprite* sprite = Sprite::createWithTexture(texture);
    EXPECT_EQ(sprite->getContentSize(), Size(64, 32));
    EXPECT_FLOAT_EQ(sprite->getQuad().br.texCoords.u, 1.0f);
    EXPECT_FLOAT_EQ(sprite->getQuad().br.texCoords.v, 1.0f);
    SpriteFrame* frame = SpriteFrame::create(texture, Rect(8, 0, 8, 8));
    EXPECT_EQ(frame->getRect(), Rect(16, 0, 16, 16));
    Director::getInstance()->setContentScaleFactor(1.0f);
}

TEST_F(SpriteTest, RepeatingTextureRectangleStartsInTheFirstPeriod) {
    Texture2D* texture = solidTexture(kWhite, 16, 16);
    texture->setTexParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_REPEAT);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setTextureRect(Rect(0, 100004, 16, 32));
    const V3F_C4B_T2F_Quad& q = sprite->getQuad();
    EXPECT_FLOAT_EQ(q.tl.texCoords.v, 0.25f);  // 100004 / 16 = 6250.25, whole periods dropped
    EXPECT_FLOAT_EQ(q.bl.texCoords.v, 2.25f);
    EXPECT_FLOAT_EQ(q.tr.texCoords.u, 1.0f);  // the clamped axis is left alone
}

TEST_F(SpriteTest, MissingFrameOrImageGivesNoSprite) {
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no_such_frame.png"), nullptr);
    EXPECT_EQ(Sprite::create("no_such_image.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
}

// A 2 x 2 texture (red, green / blue, white) with repeat wrap, shown through a rectangle four
// times its size and magnified eight times: the pattern repeats every 16 pixels, also when the
// rectangle has scrolled by whole or half periods.
TEST_F(SpriteTest, RepeatWrapRepeatsThePatternAcrossALargerRectangle) {
    Texture2D* texture = pixelTexture({kRed, kGreen, kBlue, kWhite}, 2, 2);
    texture->setTexParameters(GL_NEAREST, GL_NEAREST, GL_REPEAT, GL_REPEAT);
    Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 8, 8));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setScale(8);
    mScene->addChild(sprite);

    auto colourAt = [&](const std::vector<unsigned char>& frame, int column, int row) {
        // Texel (column, row) counted from the top left of the 64 x 64 picture.
        return pixel(frame, column * 8 + 4, 63 - (row * 8 + 4));
    };
    struct Case {
        Rect rect;
        int shiftX, shiftY;  // texels the pattern moves
    };
    const Case cases[] = {{{0, 0, 8, 8}, 0, 0}, {{0, 1002, 8, 8}, 0, 0}, {{1, 0, 8, 8}, 1, 0}, {{-2, 3, 8, 8}, 0, 1}};
    const Color4B pattern[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};  // [row][column]
    for (const Case& c : cases) {
        sprite->setTextureRect(c.rect);
        auto frame = render();
        for (int row = 0; row < 8; ++row)
            for (int column = 0; column < 8; ++column)
                ASSERT_PRED3(near, colourAt(frame, column, row), pattern[(row + c.shiftY) % 2][(column + c.shiftX) % 2],
                             2)
                    << "rect " << c.rect.origin.x << "," << c.rect.origin.y << " texel " << column << "," << row;
    }
}

}  // namespace
