/*
 * Exercises how a tunnel places, fades and removes the decorations beside its walls, on a tunnel
 * the fixture builds from a seeded random source. Placement is tested directly, by handing wall
 * spans to addDecoration, and through grown walls, whose polylines limit where a box may lie. The
 * later tests drive updateTunnel through opening, closing and a lower view. Boxes are compared in
 * points, while wall vertices arrive in metres and are converted first.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/Utils.h"
#include "tests/run/TunnelFixture.h"

namespace {

const char* const kCatalogue[] = {"scene_boot.png", "scene_chest.png", "scene_dino.png", "scene_gem.png",
                                  "scene_key.png",  "scene_mole.png",  "scene_upipe.png"};

/// The catalogue name of the frame `sprite` shows.
std::string frameOf(const engine::Sprite* sprite) {
    for (const char* name : kCatalogue) {
        if (sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance().spriteFrameByName(name))) return name;
    }
    // No catalogue name is "?", so an unknown frame makes a comparison with a set of expected
    // names fail.
    return "?";
}

/// The smallest / largest x (points) of a wall polyline (metres, wall-body frame) over the
/// heights [y0, y1] (points).
float wallExtremeX(const std::vector<b2Vec2>& wall, float y0, float y1, bool smallest) {
    // The start value loses to any real wall x, and comes back unchanged when no segment reaches
    // into the heights.
    float best = smallest ? 1e9f : -1e9f;
    auto take = [&](float x) { best = smallest ? std::min(best, x) : std::max(best, x); };
    for (std::size_t i = 1; i < wall.size(); ++i) {
        // The wall body's x = -10 m is the left screen edge, so -4 m becomes (-4 + 10) * 32 = 192
        // points. Heights are only scaled.
        const float ax = (wall[i - 1].x + 10.0f) * 32.0f, ay = wall[i - 1].y * 32.0f;
        const float bx = (wall[i].x + 10.0f) * 32.0f, by = wall[i].y * 32.0f;
        // The polyline runs from the top down, so a is the upper end and b the lower; lo > hi
        // means the segment misses the heights.
        const float lo = std::max(by, y0), hi = std::min(ay, y1);
        if (lo > hi) continue;
        // x changes linearly along a segment, so its extremes lie at the two clipped ends. A level
        // segment is handled apart because the interpolation would divide by zero.
        for (float y : {lo, hi}) take(ay == by ? std::min(ax, bx) : ax + (bx - ax) * (y - ay) / (by - ay));
    }
    return best;
}

}  // namespace

class TunnelDecorationsTest : public TunnelFixture {
protected:
    engine::Rect boxOf(const engine::Sprite* sprite) const { return sprite->boundingBox(); }
    // The pointer is borrowed from the tunnel's list and is null when that list is empty. Callers
    // first check that the list grew, so the last entry is the one just added.
    const engine::Sprite* lastDecoration() const {
        return mTunnel->getDecorations().empty() ? nullptr : mTunnel->getDecorations().back().get();
    }
};

TEST_F(TunnelDecorationsTest, CatalogueHoldsTheSevenFramesWithTheirSizes) {
    Tunnel* tunnel = makeTunnel(1);
    ASSERT_EQ(tunnel->getDecorationInfos().size(), 7u);
    std::set<std::string> names;
    for (const Tunnel::DecorationInfo& info : tunnel->getDecorationInfos()) {
        names.insert(info.name);
        EXPECT_EQ(info.size, engine::SpriteFrameCache::getInstance().spriteFrameByName(info.name)->getRect().size);
    }
    // Together with the count of seven above, equal sets also rule out a name listed twice.
    EXPECT_EQ(names, std::set<std::string>(std::begin(kCatalogue), std::end(kCatalogue)));
    ASSERT_NE(tunnel->getDecorationBatch(), nullptr);
    EXPECT_EQ(tunnel->getDecorationBatch()->getZOrder(), 2);
    EXPECT_EQ(tunnel->getCoinBatch()->getZOrder(), 1);
}

TEST_F(TunnelDecorationsTest, DecorationsLieWhollyInsideTheirBand) {
    Tunnel* tunnel = makeTunnel(2);
    int placed = 0;
    // Reseeding on each pass ties a failure to its printed seed. Even seeds test the left side and
    // odd ones the right, with c2 never above c1.
    for (long seed = 1; seed <= 400; ++seed) {
        srand48(seed);
        const engine::Vec2 c1(Utils::generateFloat(0.0f, 640.0f), Utils::generateFloat(-5000.0f, -100.0f));
        const engine::Vec2 c2(Utils::generateFloat(0.0f, 640.0f), c1.y - Utils::generateFloat(0.0f, 300.0f));
        const int side = seed % 2 == 0 ? Tunnel::Left : Tunnel::Right;
        const std::size_t before = tunnel->getDecorations().size();
        tunnel->addDecoration(c1, c2, side);
        ASSERT_LE(tunnel->getDecorations().size(), before + 1) << "one decoration per call at most";
        if (tunnel->getDecorations().size() == before) continue;
        ++placed;
        const engine::Rect box = boxOf(lastDecoration());
        // The narrower end of a slanted span sets the limit: a left wall from x = 200 to x = 150
        // allows boxes only up to 150.
        const float lo = side == Tunnel::Left ? 0.0f : std::max(c1.x, c2.x);
        const float hi = side == Tunnel::Left ? std::min(c1.x, c2.x) : 640.0f;
        EXPECT_GE(box.getMinX(), lo - 1e-3f) << "seed " << seed;
        EXPECT_LE(box.getMaxX(), hi + 1e-3f) << "seed " << seed;
        EXPECT_GE(box.getMinY(), std::min(c1.y, c2.y) - 1e-3f) << "seed " << seed;
        EXPECT_LE(box.getMaxY(), std::max(c1.y, c2.y) + 1e-3f) << "seed " << seed;
    }
    // Spans that stay empty skip the box checks, so this makes sure enough of the 400 were really
    // tested.
    EXPECT_GT(placed, 50);
}

TEST_F(TunnelDecorationsTest, GeneratedDecorationsStayInTheDirtBesideTheWalls) {
    for (long seed : {3L, 4L, 5L, 6L, 7L, 8L}) {
        SCOPED_TRACE(seed);
        Tunnel* tunnel = makeTunnel(seed);
        growTo(150.0f);
        const std::vector<b2Vec2> left = polyline(Tunnel::Left);
        const std::vector<b2Vec2> right = polyline(Tunnel::Right);
        ASSERT_GT(tunnel->getDecorations().size(), 5u);
        for (const auto& decoration : tunnel->getDecorations()) {
            const engine::Rect box = boxOf(decoration.get());
            // The box has to clear the wall's innermost point over its whole height, not just at
            // its centre: the smallest x on the left, the largest on the right.
            const bool inLeftDirt = box.getMinX() >= -1e-3f &&
                                    box.getMaxX() <= wallExtremeX(left, box.getMinY(), box.getMaxY(), true) + 1e-3f;
            const bool inRightDirt = box.getMaxX() <= 640.0f + 1e-3f &&
                                     box.getMinX() >= wallExtremeX(right, box.getMinY(), box.getMaxY(), false) - 1e-3f;
            EXPECT_TRUE(inLeftDirt || inRightDirt)
                << frameOf(decoration.get()) << " at (" << box.getMinX() << ", " << box.getMinY() << ") size "
                << box.size.width << " x " << box.size.height;
        }
    }
}

TEST_F(TunnelDecorationsTest, ASpanTakesOnlyWhatFits) {
    // Sizes in points: gem 44 x 40 is the smallest; key 64 x 40, boot 56 x 60.
    std::map<std::string, engine::Size> sizes;
    for (const char* name : kCatalogue)
        sizes[name] = engine::SpriteFrameCache::getInstance().spriteFrameByName(name)->getRect().size;
    struct Case {
        float width, height;
    };
    // The first two cases miss the gem by one point in width or height, and the third fits it
    // exactly. 55 x 59 is one point short of the boot both ways, and 64 x 40 just admits the key.
    const Case cases[] = {{43.0f, 200.0f}, {200.0f, 39.0f}, {44.0f, 40.0f},
                          {55.0f, 59.0f},  {64.0f, 40.0f},  {130.0f, 100.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << " x " << c.height);
        Tunnel* tunnel = makeTunnel(9);
        std::set<std::string> fitting;
        for (const auto& [name, size] : sizes) {
            if (size.width <= c.width && size.height <= c.height) fitting.insert(name);
        }
        std::set<std::string> seen;
        int empty = 0;
        const int kSpans = 300;
        for (int i = 0; i < kSpans; ++i) {
            const std::size_t before = tunnel->getDecorations().size();
            // A left span whose wall is c.width points from the edge, c.height points high.
            const float top = -1000.0f - 400.0f * static_cast<float>(i);
            // The lower end lies 30 points further right, so c.width remains the usable width.
            // Spans start 400 points apart and are at most 200 high, so they never overlap.
            tunnel->addDecoration(engine::Vec2(c.width, top), engine::Vec2(c.width + 30.0f, top - c.height),
                                  Tunnel::Left);
            if (tunnel->getDecorations().size() == before) {
                ++empty;
                continue;
            }
            seen.insert(frameOf(lastDecoration()));
        }
        // Equality works both ways: nothing too large may appear, and each fitting frame must turn
        // up at least once in the 300 spans.
        EXPECT_EQ(seen, fitting);
        if (fitting.empty()) {
            EXPECT_EQ(empty, kSpans);
        } else {
            // The tolerance accepts 39 to 81 empty spans around the expected 60, about three
            // standard deviations for 300 independent draws.
            EXPECT_NEAR(empty / static_cast<double>(kSpans), 0.2, 0.07) << "one span in five stays empty";
        }
    }
}

TEST_F(TunnelDecorationsTest, DecorationsFadeOutWhileOpenAndBackWhileClosing) {
    Tunnel* tunnel = makeTunnel(10);
    growTo(40.0f);
    const engine::Rect view = gameView(-20.0f);
    tunnel->updateTunnel(1.0f / 60.0f, view);
    // An empty list would let the opacity loops pass without checking anything.
    ASSERT_FALSE(tunnel->getDecorations().empty());
    for (const auto& d : tunnel->getDecorations()) EXPECT_EQ(d->getOpacity(), 255) << "fully visible while closed";
    tunnel->openTunnel();
    // 90 steps of 1/60 s give the tunnel 1.5 s, by which time the fade must have finished.
    for (int i = 0; i < 90; ++i) tunnel->updateTunnel(1.0f / 60.0f, view);
    ASSERT_FALSE(tunnel->getDecorations().empty());
    for (const auto& d : tunnel->getDecorations()) EXPECT_EQ(d->getOpacity(), 0);
    tunnel->closeTunnel();
    for (int i = 0; i < 40; ++i) tunnel->updateTunnel(1.0f / 60.0f, view);
    // 40 steps into closing the fade is halfway: 127.5 + 0.49 = 127.99, which is cut to 127 rather
    // than rounded to 128.
    for (const auto& d : tunnel->getDecorations()) EXPECT_EQ(d->getOpacity(), 127) << "0.5 x 255 + 0.49";
    for (int i = 0; i < 50; ++i) tunnel->updateTunnel(1.0f / 60.0f, view);
    for (const auto& d : tunnel->getDecorations()) EXPECT_EQ(d->getOpacity(), 255);
}

TEST_F(TunnelDecorationsTest, DecorationsAboveTheViewAreRemoved) {
    Tunnel* tunnel = makeTunnel(11);
    growTo(80.0f);
    ASSERT_GT(tunnel->getDecorations().size(), 3u);
    // The walls reach 80 m down while the view's upper edge sits at -40 m, or -1280 points, so
    // there is dirt on both sides of the limit.
    const float top = -40.0f * 32.0f;
    tunnel->updateTunnel(1.0f / 60.0f, engine::Rect(0.0f, top - 3000.0f, 640.0f, 3000.0f));
    ASSERT_FALSE(tunnel->getDecorations().empty());
    for (const auto& d : tunnel->getDecorations()) {
        // A decoration may still straddle the edge; only one whose lower edge is above it has to
        // be gone.
        EXPECT_LE(d->boundingBox().getMinY(), top);
        EXPECT_EQ(d->getParent(), static_cast<engine::Node*>(tunnel->getDecorationBatch()));
    }
    // Equal counts show that removed decorations also left the batch, which would otherwise go on
    // holding them as children.
    EXPECT_EQ(tunnel->getDecorationBatch()->getChildrenCount(), tunnel->getDecorations().size());
}
