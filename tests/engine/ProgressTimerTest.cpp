// Progress timers: bar and radial geometry at several percentages, reverse direction, the
// colour protocol going to the sprite, and a bar on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Sprite.h"
#include "tests/engine/RenderFixture.h"

namespace {

using namespace engine;
using rendertest::kBlack;
using rendertest::kRed;
using rendertest::kWhite;
using testsupport::near;

/// Area covered by the quads (a radial triangle is a quad whose last corner repeats).
float area(const std::vector<V3F_C4B_T2F_Quad>& quads) {
    // Splits each quad along its bl-tr diagonal and adds half the absolute cross product of both
    // triangles. A 40 x 10 bar gives 200 + 200 = 400, and a radial quad with a repeated corner
    // adds 0 for its second triangle. The absolute value keeps opposite windings from cancelling,
    // and overlapping quads count twice, so overlap shows as too much area.
    float sum = 0;
    for (const V3F_C4B_T2F_Quad& q : quads) {
        auto tri = [](const Vertex3F& a, const Vertex3F& b, const Vertex3F& c) {
            return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        };
        sum += tri(q.tl.vertices, q.bl.vertices, q.tr.vertices) + tri(q.br.vertices, q.tr.vertices, q.bl.vertices);
    }
    return sum;
}

// Gives each test a timer around a 40 x 20 sprite. The base set-up runs first because making a
// texture needs the GL view that it starts.
class ProgressTimerTest : public rendertest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        // A 40 x 20 sprite of a 64 x 32 texture's top-left part.
        mSprite = Sprite::createWithTexture(solidTexture(kRed, 64, 32), Rect(0, 0, 40, 20));
        mTimer = ProgressTimer::create(mSprite);
        ASSERT_NE(mTimer, nullptr);
    }
    Sprite* mSprite = nullptr;
    ProgressTimer* mTimer = nullptr;
};

TEST_F(ProgressTimerTest, BarFillsFromItsMidpointAlongTheChangeRate) {
    EXPECT_EQ(mTimer->getContentSize(), Size(40, 20));
    mTimer->setType(ProgressTimer::Type::Bar);
    struct Case {
        Vec2 midpoint, rate;
        bool reverse;
        float percentage;
        float x0, y0, x1, y1;  // the shown rectangle, or all zero for nothing
    };
    // Along each axis the expected length is (1 - rate + rate x percentage / 100) of the sprite.
    // Rate 0.5 at 0 percent therefore still shows half the width, 20 of 40, and rate 0 keeps the
    // full height. The midpoint says where the rest is taken off: 0.5 leaves 10 to 30 centred.
    // Reversed, 25 percent is the 5 points at the far end, 15 to 20.
    const Case cases[] = {
        {{0.5f, 0}, {0, 1}, false, 0, 0, 0, 0, 0},        {{0.5f, 0}, {0, 1}, false, 50, 0, 0, 40, 10},
        {{0.5f, 0}, {0, 1}, false, 100, 0, 0, 40, 20},    {{0.5f, 0}, {0, 1}, true, 25, 0, 15, 40, 20},
        {{0.5f, 0.5f}, {1, 0}, false, 50, 10, 0, 30, 20}, {{0, 0}, {1, 1}, false, 50, 0, 0, 20, 10},
        {{0, 0}, {0.5f, 0}, false, 0, 0, 0, 20, 20},      {{0, 0}, {0, 1}, false, 150, 0, 0, 40, 20},  // clamped to 100
    };
    for (const Case& c : cases) {
        // All four settings are made in each round because the timer is shared by the cases and
        // keeps its values.
        mTimer->setMidpoint(c.midpoint);
        mTimer->setBarChangeRate(c.rate);
        mTimer->setReverseDirection(c.reverse);
        mTimer->setPercentage(c.percentage);
        const std::vector<V3F_C4B_T2F_Quad>& quads = mTimer->getQuads();
        // Every visible rectangle in the table has a positive right edge, so zero here can stand
        // for no quads at all.
        if (c.x1 == 0) {
            EXPECT_TRUE(quads.empty()) << c.percentage;
            continue;
        }
        ASSERT_EQ(quads.size(), 1u) << c.percentage;
        const V3F_C4B_T2F_Quad& q = quads[0];
        EXPECT_FLOAT_EQ(q.bl.vertices.x, c.x0) << c.percentage;
        EXPECT_FLOAT_EQ(q.bl.vertices.y, c.y0) << c.percentage;
        EXPECT_FLOAT_EQ(q.tr.vertices.x, c.x1) << c.percentage;
        EXPECT_FLOAT_EQ(q.tr.vertices.y, c.y1) << c.percentage;
        // Texture coordinates follow the positions (the texture is 64 x 32, y down).
        EXPECT_FLOAT_EQ(q.bl.texCoords.u, c.x0 / 64) << c.percentage;
        // v runs down while y runs up, hence 20 - y: the bottom edge y = 0 gives 20 / 32 = 0.625,
        // and y = 10 gives 0.3125.
        EXPECT_FLOAT_EQ(q.bl.texCoords.v, (20 - c.y0) / 32) << c.percentage;
        EXPECT_FLOAT_EQ(q.tr.texCoords.v, (20 - c.y1) / 32) << c.percentage;
    }
    // The last case asked for 150, so the limit applies to the stored value and not just to the
    // geometry.
    EXPECT_FLOAT_EQ(mTimer->getPercentage(), 100);
}

TEST_F(ProgressTimerTest, RadialSweepCoversItsShareAroundTheCentre) {
    // On a square, every 45 degrees around the centre cover the same area, so at steps of 12.5
    // percent the area share equals the angle share: 12.5 percent of 400 is 50. The 40 x 20 sprite
    // would not give this. No type is set because a new timer is radial.
    mSprite->setTextureRect(Rect(0, 0, 20, 20));
    mTimer->setSprite(mSprite);
    for (bool reverse : {false, true}) {
        mTimer->setReverseDirection(reverse);
        for (float percentage : {0.0f, 12.5f, 25.0f, 37.5f, 50.0f, 75.0f, 100.0f}) {
            mTimer->setPercentage(percentage);
            EXPECT_NEAR(area(mTimer->getQuads()), 400 * percentage / 100, 1e-2) << percentage << " " << reverse;
        }
    }
    // A quarter clockwise from twelve o'clock is the top-right quarter, anticlockwise the top-left.
    mTimer->setPercentage(25);
    mTimer->setReverseDirection(false);
    // The centre is (10, 10), so staying at or above 10 on both axes means the top-right quarter.
    // The small tolerance allows for rounding in the trigonometry.
    for (const V3F_C4B_T2F_Quad& q : mTimer->getQuads())
        for (const Vertex3F& v : {q.tl.vertices, q.bl.vertices, q.tr.vertices}) {
            EXPECT_GE(v.x, 10 - 1e-4);
            EXPECT_GE(v.y, 10 - 1e-4);
        }
    mTimer->setReverseDirection(true);
    for (const V3F_C4B_T2F_Quad& q : mTimer->getQuads())
        for (const Vertex3F& v : {q.tl.vertices, q.bl.vertices, q.tr.vertices}) {
            EXPECT_LE(v.x, 10 + 1e-4);
            EXPECT_GE(v.y, 10 - 1e-4);
        }
}

TEST_F(ProgressTimerTest, ColourProtocolGoesToTheSprite) {
    mTimer->setColor(Color3B(10, 20, 30));
    mTimer->setOpacity(100);
    EXPECT_EQ(mSprite->getColor(), Color3B(10, 20, 30));
    EXPECT_EQ(mSprite->getOpacity(), 100);
    EXPECT_EQ(mTimer->getOpacity(), 100);
    mTimer->setType(ProgressTimer::Type::Bar);
    mTimer->setPercentage(100);
    // The quad takes the sprite's finished vertex colour, so opacity is applied in the same way in
    // both.
    EXPECT_EQ(mTimer->getQuads()[0].tl.colors, mSprite->getQuad().tl.colors);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
}

// The knock-out bar: midpoint (0.5, 0), rate (0, 1), filling from the bottom up.
TEST_F(ProgressTimerTest, BarOnScreenFillsFromTheBottom) {
    mSprite->setTexture(solidTexture(kWhite, 64, 32));
    mTimer->setType(ProgressTimer::Type::Bar);
    mTimer->setMidpoint(Vec2(0.5f, 0));
    mTimer->setBarChangeRate(Vec2(0, 1));
    // With the anchor in its corner, the bar covers x 10 to 50 and y 10 to 30 on screen.
    mTimer->setAnchorPoint(Vec2(0, 0));
    mTimer->setPosition(10, 10);
    mScene->addChild(mTimer);
    for (float percentage : {0.0f, 50.0f, 100.0f}) {
        mTimer->setPercentage(percentage);
        auto frame = render();
        // At 0 percent there are no quads, and the timer must not issue an empty draw call.
        EXPECT_EQ(mDrawCalls, percentage > 0 ? 1u : 0u);
        // Rows 12 and 18 lie in the lower half of the bar and rows 22 and 28 in the upper half.
        // All stay two pixels away from the edges at 10, 20 and 30, where rounding could decide
        // the colour.
        EXPECT_PRED3(near, pixel(frame, 30, 12), percentage >= 50 ? kWhite : kBlack, 2) << percentage;
        EXPECT_PRED3(near, pixel(frame, 30, 18), percentage >= 50 ? kWhite : kBlack, 2) << percentage;
        EXPECT_PRED3(near, pixel(frame, 30, 22), percentage >= 100 ? kWhite : kBlack, 2) << percentage;
        EXPECT_PRED3(near, pixel(frame, 30, 28), percentage >= 100 ? kWhite : kBlack, 2) << percentage;
    }
}

}  // namespace
