// Nine-slice sprites: corner sizes kept, edges stretched one way, the centre both ways; the
// picture on screen; one draw call.
#include <gtest/gtest.h>

#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "tests/engine/RenderFixture.h"

namespace {

using namespace engine;
using namespace rendertest;  // the fixture and its colours
using testsupport::near;

struct Box {
    float x0, y0, x1, y1;
};

Box positions(const V3F_C4B_T2F_Quad& q) {
    return {q.bl.vertices.x, q.bl.vertices.y, q.tr.vertices.x, q.tr.vertices.y};
}

class Scale9SpriteTest : public rendertest::RenderFixture {};

TEST_F(Scale9SpriteTest, ResizingKeepsCornersAndStretchesEdgesAndCentre) {
    // A 30 x 20 frame at (2, 4) of a 64 x 64 texture; centre rectangle (10, 5, 12, 8): columns
    // 10 | 12 | 8, rows (from the top) 5 | 8 | 7.
    SpriteFrame* frame = SpriteFrame::create(solidTexture(kWhite, 64, 64), Rect(2, 4, 30, 20));
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrame(frame, Rect(10, 5, 12, 8));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getOriginalSize(), Size(30, 20));

    struct Case {
        Size size;
        float columns[3], rows[3];  // widths left to right, heights top to bottom
    };
    const Case cases[] = {
        {{30, 20}, {10, 12, 8}, {5, 8, 7}},
        {{100, 50}, {10, 82, 8}, {5, 38, 7}},
        {{18, 12}, {10, 0, 8}, {5, 0, 7}},
        {{9, 6}, {5, 0, 4}, {2.5f, 0, 3.5f}},  // smaller than the corners: they shrink
    };
    for (const Case& c : cases) {
        sprite->setPreferredSize(c.size);
        EXPECT_EQ(sprite->getContentSize(), c.size);
        const V3F_C4B_T2F_Quad* quads = sprite->getQuads();
        float top = c.size.height;
        for (int row = 0; row < 3; ++row) {
            float left = 0;
            for (int col = 0; col < 3; ++col) {
                const Box box = positions(quads[row * 3 + col]);
                EXPECT_FLOAT_EQ(box.x0, left) << c.size.width << " cell " << row << "," << col;
                EXPECT_FLOAT_EQ(box.x1, left + c.columns[col]) << c.size.width << " cell " << row << "," << col;
                EXPECT_FLOAT_EQ(box.y1, top) << c.size.width << " cell " << row << "," << col;
                EXPECT_FLOAT_EQ(box.y0, top - c.rows[row]) << c.size.width << " cell " << row << "," << col;
                left += c.columns[col];
            }
            top -= c.rows[row];
        }
    }

    // Texture coordinates do not change with the size: the top-left corner cell always shows
    // the frame's top-left 10 x 5 points, the centre the centre rectangle.
    const V3F_C4B_T2F_Quad& corner = sprite->getQuads()[0];
    EXPECT_FLOAT_EQ(corner.tl.texCoords.u, 2.0f / 64);
    EXPECT_FLOAT_EQ(corner.tl.texCoords.v, 4.0f / 64);
    EXPECT_FLOAT_EQ(corner.br.texCoords.u, 12.0f / 64);
    EXPECT_FLOAT_EQ(corner.br.texCoords.v, 9.0f / 64);
    const V3F_C4B_T2F_Quad& centre = sprite->getQuads()[4];
    EXPECT_FLOAT_EQ(centre.tl.texCoords.u, 12.0f / 64);
    EXPECT_FLOAT_EQ(centre.br.texCoords.v, 17.0f / 64);
}

// A 3 x 3 picture with a different colour per cell and centre rectangle (1, 1, 1, 1), drawn at
// 60 x 40 points: every cell shows its colour over its stretched area.
TEST_F(Scale9SpriteTest, StretchedPictureOnScreenInOneDrawCall) {
    const Color4B cells[9] = {kRed,
                              kGreen,
                              kBlue,
                              kYellow,
                              kWhite,
                              rendertest::kCyan,
                              Color4B(255, 0, 255, 255),
                              Color4B(128, 128, 128, 255),
                              Color4B(0, 128, 0, 255)};
    Texture2D* texture = pixelTexture(std::vector<Color4B>(cells, cells + 9), 3, 3);
    SpriteFrameCache::getInstance().addSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, 3, 3)), "panel.png");
    Scale9Sprite* sprite = Scale9Sprite::createWithSpriteFrameName("panel.png", Rect(1, 1, 1, 1));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("missing.png", Rect(1, 1, 1, 1)), nullptr);
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(10, 10);
    sprite->setContentSize(Size(60, 40));
    mScene->addChild(sprite);

    auto frame = render();
    EXPECT_EQ(mDrawCalls, 1u);
    // Columns x: [10, 11), [11, 69), [69, 70); rows y (top first): [49, 50), [11, 49), [10, 11).
    const int xs[3] = {10, 40, 69};
    const int ys[3] = {49, 30, 10};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_PRED3(near, pixel(frame, xs[col], ys[row]), cells[row * 3 + col], 2) << row << "," << col;
    EXPECT_PRED3(near, pixel(frame, 70, 30), kBlack, 2);

    sprite->setOpacity(0);
    EXPECT_PRED3(near, pixel(render(), 40, 30), kBlack, 2);
}

}  // namespace
