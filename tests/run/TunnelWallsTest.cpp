/*
 * Checks the generated tunnel walls: where their points fall, the Box2D triangles and textured
 * quads built from the segments, and how pieces are added below the view and freed above it. Most
 * tests build a tunnel from a fixed seed, let it grow, then read a wall back as points or segments
 * and compare neighbours. Others set their own parameters and call createWall directly, far from
 * the existing walls, so that a single rule decides the result. Wall positions are in metres,
 * while views and quads are in points, 32 to the metre.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/sprite/SpriteFrameCache.h"
#include "tests/run/TunnelFixture.h"

namespace {

// Floats between 64 and 128 m are about 7.6e-6 apart, so this allows little more than one rounding
// step there: a drop such as 1.25 m must come out almost exact.
constexpr float kEps = 1e-5f;
// Fixed seeds make a failure repeatable, and the loops name the current one through SCOPED_TRACE.
// Several are needed because one seed may never reach some of the step rules.
const long kSeeds[] = {1, 2, 3, 17, 99, 2024};

/// +1 when a step of `dx` moves the wall of `side` towards the other wall.
float inwardSign(int side) {
    return side == Tunnel::Left ? 1.0f : -1.0f;
}

}  // namespace

using TunnelWallsTest = TunnelFixture;

// Each wall opens with one piece of five points, which makes four segments. Two walls therefore
// give 8 triangles, 2 pieces and 8 quads before any update has run.
TEST_F(TunnelWallsTest, FirstPiecesStartAtTheMouthWithFourShortSegments) {
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Tunnel* tunnel = makeTunnel(seed);
        EXPECT_EQ(tunnel->getWallFixtureCount(), 8);
        EXPECT_EQ(tunnel->getPieceCount(), 2);
        EXPECT_EQ(tunnel->getQuadsInUse(), 8);
        b2Vec2 bodyPosition = tunnel->getWallBody()->GetPosition();
        // The body stands at x = 10 m, the middle of a view 640 points (20 m) wide. Wall x values
        // are relative to it, so -10 is the left edge of the screen and 10 the right one.
        EXPECT_FLOAT_EQ(bodyPosition.x, 10.0f);
        EXPECT_FLOAT_EQ(bodyPosition.y, 0.0f);
        for (int side : {Tunnel::Left, Tunnel::Right}) {
            SCOPED_TRACE(side == Tunnel::Left ? "left" : "right");
            std::vector<b2Vec2> wall = polyline(side);
            ASSERT_EQ(wall.size(), 5u);
            EXPECT_EQ(wall[0].x, side == Tunnel::Left ? -4.6875f : 4.6875f);
            EXPECT_EQ(wall[0].y, 0.0f);
            // The first segment has no step before it, so it starts from 0, falls under neither
            // trigger and must drop exactly 1 m.
            float lastDx = 0.0f;
            for (std::size_t i = 1; i < wall.size(); ++i) {
                const float drop = wall[i - 1].y - wall[i].y;
                const float dx = wall[i].x - wall[i - 1].x;
                // The two limits differ on purpose: inwards 0.3125 itself counts, outwards the
                // step must be larger. For the right wall a step of -0.4 times the sign -1 is 0.4
                // inwards, so the next drop is 1.25 m.
                const bool ruled = lastDx * inwardSign(side) >= 0.3125f || lastDx * inwardSign(side) < -0.3125f;
                // About 1 m: exactly 1 m, or 1.25 m right after a sharp sideways step.
                EXPECT_NEAR(drop, ruled ? 1.25f : 1.0f, kEps) << "segment " << i;
                if (side == Tunnel::Left) {
                    // The left wall comes first, with no right wall to keep away from.
                    EXPECT_LE(std::fabs(dx), (ruled ? 0.15625f : 1.0f) + kEps) << "segment " << i;
                }
                lastDx = dx;
            }
            EXPECT_EQ(tunnel->getSideTrack(side).end.y, wall.back().y);
            EXPECT_EQ(tunnel->getSideTrack(side).end.x, wall.back().x);
        }
        const TunnelParams& p = tunnel->getParams();
        // The first pieces drop about 1 m per segment, less than the base range allows. These
        // checks make sure that such settings do not stay behind for the pieces that follow.
        const TunnelParams base = TunnelParams::base();
        EXPECT_EQ(p.leftMinX, base.leftMinX);
        EXPECT_EQ(p.stepX, base.stepX);
        EXPECT_EQ(p.stepYMin, base.stepYMin);
    }
}

TEST_F(TunnelWallsTest, LaterPiecesUseTheBaseParameters) {
    const TunnelParams base = TunnelParams::base();
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        makeTunnel(seed);
        growTo(120.0f);
        for (int side : {Tunnel::Left, Tunnel::Right}) {
            std::vector<WallSegment> all = segments(side);
            std::vector<b2Vec2> wall = polyline(side);
            ASSERT_GT(wall.size(), 40u);
            const float minX = side == Tunnel::Left ? base.leftMinX : base.rightMinX;
            const float maxX = side == Tunnel::Left ? base.leftMaxX : base.rightMaxX;
            // Points 0 to 4 belong to the short first piece. Point 5 ends the first segment of the
            // next piece, yet its rule depends on the step from point 3 to point 4, so the last
            // step has to carry over from piece to piece.
            for (std::size_t i = 5; i < wall.size(); ++i) {
                const float drop = wall[i - 1].y - wall[i].y;
                const float lastDx = wall[i - 1].x - wall[i - 2].x;
                const float inward = lastDx * inwardSign(side);
                if (inward >= base.inwardTrigger || inward < -base.outwardTrigger) {
                    EXPECT_NEAR(drop, 1.25f, kEps) << "point " << i;
                } else {
                    EXPECT_GE(drop, base.stepYMin - kEps) << "point " << i;
                    EXPECT_LE(drop, base.stepYMax + kEps) << "point " << i;
                }
                // The bounds hold for pushed points too: the minimum gap may move a point
                // sideways, but not past its side's limits.
                EXPECT_GE(wall[i].x, minX) << "point " << i;
                EXPECT_LE(wall[i].x, maxX) << "point " << i;
            }
            // Nine segments per later piece.
            std::set<const WallPiece*> pieces;
            // Segments of one piece share its pointer, so the set reduces them to one entry per
            // piece.
            for (const WallSegment& s : all) pieces.insert(s.piece);
            for (const WallPiece* piece : pieces) {
                if (piece->quadCount == 4) continue;
                EXPECT_EQ(piece->quadCount, 9);
                // Each triangle of these pieces is still in the world, so the live count equals
                // the number of quads. It falls below that once triangles pass above the view.
                EXPECT_EQ(piece->liveFixtures, 9);
            }
        }
    }
}

TEST_F(TunnelWallsTest, SharpStepsAreFollowedByAShortSteadySegment) {
    // With no minimum gap no point is pushed, so the sideways limit can be checked too.
    int inwardCases = 0, outwardCases = 0;
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Tunnel* tunnel = makeTunnel(seed);
        TunnelParams params = TunnelParams::base();
        params.minGap = 0.0f;
        tunnel->setParams(params);
        growTo(120.0f);
        for (int side : {Tunnel::Left, Tunnel::Right}) {
            std::vector<b2Vec2> wall = polyline(side);
            // Starts at 2 because the rule for a point needs the step between the two points
            // before it.
            for (std::size_t i = 2; i < wall.size(); ++i) {
                const float lastDx = wall[i - 1].x - wall[i - 2].x;
                const float inward = lastDx * inwardSign(side);
                const bool afterInward = inward >= 0.3125f;
                const bool afterOutward = inward < -0.3125f;
                if (!afterInward && !afterOutward) continue;
                (afterInward ? inwardCases : outwardCases)++;
                EXPECT_NEAR(wall[i - 1].y - wall[i].y, 1.25f, kEps) << "point " << i;
                EXPECT_LE(std::fabs(wall[i].x - wall[i - 1].x), 0.15625f + kEps) << "point " << i;
            }
        }
    }
    // The checks above are skipped for ordinary steps, so without these minimum counts the test
    // could pass having compared nothing.
    EXPECT_GT(inwardCases, 20);
    EXPECT_GT(outwardCases, 20);
}

TEST_F(TunnelWallsTest, StepsAtTheTriggersChooseTheirRules) {
    // A step inwards of exactly the trigger uses the inward rules; outwards exactly the
    // trigger does not use the outward ones (it must be more).
    struct Case {
        int side;
        float lastDx;
        bool steady;
    };
    const Case cases[] = {
        {Tunnel::Left, 0.3125f, true},   {Tunnel::Left, 0.3f, false},     {Tunnel::Left, -0.3125f, false},
        {Tunnel::Left, -0.32f, true},    {Tunnel::Right, -0.3125f, true}, {Tunnel::Right, -0.3f, false},
        {Tunnel::Right, 0.3125f, false}, {Tunnel::Right, 0.32f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "side " << c.side << " lastDx " << c.lastDx);
        Tunnel* tunnel = makeTunnel(5);
        TunnelParams params = TunnelParams::base();
        params.minGap = 0.0f;
        // The walls of this test lie a little over 200 m down, far short of this depth.
        params.coinMinDepth = 1e6f;
        tunnel->setParams(params);
        // A first point that steps by lastDx sets the side's state; the second shows the rule.
        const float x0 = c.side == Tunnel::Left ? -5.0f : 5.0f;
        // Two points make one segment, and equal bounds leave its end a single possible x. With x0
        // = -5 and lastDx = 0.3125 that is -4.6875; these values are exact in binary, so the step
        // is the trigger itself and not a rounding error beside it.
        tunnel->createWall(c.side, b2Vec2(x0, -200.0f), x0 + c.lastDx, x0 + c.lastDx, 2);
        ASSERT_NEAR(tunnel->getSideTrack(c.side).lastDx, c.lastDx, kEps);
        const b2Vec2 start(x0 + c.lastDx, -220.0f);
        // This call starts about 20 m lower, not where the first one ended. The rule must
        // therefore come from the lastDx stored for the side and not from the start point. Bounds
        // of -100 and 100 are too wide to limit the result.
        const b2Vec2 end = tunnel->createWall(c.side, start, -100.0f, 100.0f, 2);
        if (c.steady) {
            EXPECT_NEAR(start.y - end.y, 1.25f, kEps);
            EXPECT_LE(std::fabs(end.x - start.x), 0.15625f + kEps);
        } else {
            // The ordinary drop is at least 1.71875 m against 1.25 m after a sharp step, so the
            // drop alone shows which rule was used.
            EXPECT_GE(start.y - end.y, 1.71875f - kEps);
        }
    }
}

TEST_F(TunnelWallsTest, CloseSegmentsArePushedOutByTheMinimumGap) {
    // A steep left wall from (-2, -100) to (8, -110) crosses below a right wall that starts at
    // (6, -100) and falls straight down (no sideways step): the new point must be pushed right
    // by whole multiples of 2.875 m until the gap holds, or until it reaches its bound.
    struct Case {
        float maxX;
        float expectedX;
    };
    // The first push gives x = 8.875, where the new segment passes about 0.84 m from the left
    // wall's end at (8, -110). The second gives 11.75 and about 3.25 m, which is enough. A bound
    // of 10 cuts the second push short and one of 8.5 already the first; the last case has its
    // bound exactly at the second push.
    const Case cases[] = {
        {100.0f, 6.0f + 2 * 2.875f}, {10.0f, 10.0f}, {8.5f, 8.5f}, {6.0f + 2 * 2.875f, 6.0f + 2 * 2.875f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxX);
        Tunnel* tunnel = makeTunnel(11);
        TunnelParams params = TunnelParams::base();
        params.coinMinDepth = 1e6f;
        // Equal minimum and maximum take the chance out of the drop, and setting all three pairs
        // gives 10 m whichever step rule applies.
        params.stepYMin = params.stepYMax = 10.0f;
        params.inwardStepYMin = params.inwardStepYMax = 10.0f;
        params.outwardStepYMin = params.outwardStepYMax = 10.0f;
        params.stepX = params.inwardStepX = params.outwardStepX = 100.0f;
        // No gap is kept while the left wall is laid, so the walls already in the tunnel cannot
        // push it away from its planned end.
        params.minGap = 0.0f;
        tunnel->setParams(params);
        tunnel->createWall(Tunnel::Left, b2Vec2(-2.0f, -100.0f), 8.0f, 8.0f, 2);

        params.minGap = 2.875f;
        // With no sideways step the new point begins at x = 6, straight below the start, so
        // whatever x it ends with comes from the pushes alone.
        params.stepX = params.inwardStepX = params.outwardStepX = 0.0f;
        tunnel->setParams(params);
        const b2Vec2 start(6.0f, -100.0f);
        // Passing the same point twice measures a single point. The start is about 5.66 m from the
        // left wall, so a gap that is too small can only come from the lower part of the new
        // segment.
        ASSERT_GE(tunnel->getClosestDistanceSqr(Tunnel::Left, start, start), 2.875f * 2.875f);
        const b2Vec2 end = tunnel->createWall(Tunnel::Right, start, -100.0f, c.maxX, 2);
        EXPECT_FLOAT_EQ(end.x, c.expectedX);
        EXPECT_FLOAT_EQ(end.y, -110.0f);
        const float gap = std::sqrt(tunnel->getClosestDistanceSqr(Tunnel::Left, start, end));
        // A point stopped by its bound may stay closer than the minimum gap, so the distance is
        // checked only when the bound was not reached.
        if (end.x < c.maxX) {
            EXPECT_GE(gap, 2.875f);
            // One push less would have been too close.
            const b2Vec2 before(end.x - 2.875f, end.y);
            EXPECT_LT(std::sqrt(tunnel->getClosestDistanceSqr(Tunnel::Left, start, before)), 2.875f);
        }
    }
}

TEST_F(TunnelWallsTest, GeneratedPointsKeepTheGapOrSitOnTheirBound) {
    const TunnelParams base = TunnelParams::base();
    for (long seed : kSeeds) {
        SCOPED_TRACE(seed);
        Tunnel* tunnel = makeTunnel(seed);
        growTo(60.0f);
        // Every point of a new piece of the right wall, checked against the left wall as it is.
        const b2Vec2 start = tunnel->getSideTrack(Tunnel::Right).end;
        // New segments are told apart by their fixture, since the wall gives no other sign of
        // which call made them.
        std::set<b2Fixture*> before;
        for (const WallSegment& s : segments(Tunnel::Right)) before.insert(s.fixture);
        tunnel->createWall(Tunnel::Right, start, base.rightMinX, base.rightMaxX, 10);
        for (const WallSegment& s : segments(Tunnel::Right)) {
            if (before.count(s.fixture)) continue;
            const float gap = std::sqrt(tunnel->getClosestDistanceSqr(Tunnel::Left, s.upper, s.lower));
            // Pushes on the right wall go to the right, so rightMaxX is the one place where a
            // point may end with too small a gap. The comparison is exact because such a point is
            // set to the bound itself.
            EXPECT_TRUE(gap >= base.minGap - kEps || s.lower.x == base.rightMaxX)
                << "point (" << s.lower.x << ", " << s.lower.y << ") gap " << gap;
        }
    }
}

// The winding has to be counter-clockwise for a positive area, which is why the left wall swaps
// its two points. A left segment from (-4, 0) to (-3, -1.25) becomes (-3, -1.25), (-4, 0), (-4.1,
// -1.25). The contact rules read the wall's surface from vertices 0 and 1, so this order must
// survive in the shape.
TEST_F(TunnelWallsTest, TrianglesCarryTheSegmentAsVerticesZeroAndOne) {
    Tunnel* tunnel = makeTunnel(8);
    growTo(40.0f);
    for (b2Fixture* f = tunnel->getWallBody()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
        const auto* piece = physicsUserData<const WallPiece>(f);
        ASSERT_NE(piece, nullptr);
        const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
        ASSERT_EQ(shape->m_count, 3);
        const b2Vec2* v = shape->m_vertices;
        EXPECT_GT(getPolygonArea(v, 3), 0.0f);
        const float lowerY = std::min(v[0].y, v[1].y);
        EXPECT_EQ(v[2].y, lowerY);
        if (piece->side == Tunnel::Left) {
            EXPECT_FLOAT_EQ(v[2].x, std::min(v[0].x, v[1].x) - 0.1f);
            EXPECT_LT(v[0].y, v[1].y) << "left triangles are swapped: the lower point first";
        } else {
            EXPECT_FLOAT_EQ(v[2].x, std::max(v[0].x, v[1].x) + 0.1f);
            EXPECT_GT(v[0].y, v[1].y);
        }
        EXPECT_FLOAT_EQ(f->GetFriction(), 3.1f);
        EXPECT_EQ(f->GetRestitution(), 0.0f);
        EXPECT_EQ(f->GetDensity(), 0.0f);
        EXPECT_FALSE(f->IsSensor());
        // The contact rules recognise a wall by these category bits. With other bits the hero
        // would still collide with it, but no wall reaction would follow.
        EXPECT_EQ(f->GetFilterData().categoryBits, 0x0081);
        EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
        EXPECT_EQ(f->GetFilterData().groupIndex, 0);
    }
}

TEST_F(TunnelWallsTest, QuadsFillTheDirtFromTheEdgeWithSeamlessTextureCoordinates) {
    Tunnel* tunnel = makeTunnel(21);
    growTo(30.0f);
    ASSERT_NE(tunnel->getWallAtlas(), nullptr);
    const engine::Size texture = tunnel->getWallAtlas()->getTexture()->getContentSize();
    for (const WallSegment& s : segments(Tunnel::Left)) {
        // The segment's quads are consecutive from the piece's first quad, top down.
        for (int j = 0; j < s.piece->quadCount; ++j) {
            const int index = (s.piece->firstQuad + j) % Tunnel::kAtlasCapacity;
            const engine::V3F_C4B_T2F_Quad& q = tunnel->getQuadOriginal(index);
            // A segment does not know its quad's index, so the quad is found by the height of its
            // upper corner. Both sides come from the same product, which lets them be compared
            // exactly.
            if (q.tr.vertices.y != s.upper.y * 32.0f) continue;
            EXPECT_TRUE(tunnel->isQuadLeft(index));
            EXPECT_EQ(q.tl.vertices.x, 0.0f);
            EXPECT_EQ(q.bl.vertices.x, 0.0f);
            // Adding the body's 10 m turns a wall x into a distance from the left screen edge:
            // -4.6875 becomes 5.3125 m, or 170 points.
            EXPECT_FLOAT_EQ(q.tr.vertices.x, (s.upper.x + 10.0f) * 32.0f);
            EXPECT_FLOAT_EQ(q.br.vertices.x, (s.lower.x + 10.0f) * 32.0f);
            EXPECT_FLOAT_EQ(q.tl.vertices.y, s.upper.y * 32.0f);
            EXPECT_FLOAT_EQ(q.bl.vertices.y, s.lower.y * 32.0f);
            // Counts the whole texture heights above the quad's top. With a texture 512 points
            // high and a top at -1200 this is 2, so v starts at about 0.34. All four corners
            // subtract the same number, which keeps the image continuous down the quad even where
            // v passes 1.
            const float m = std::trunc(-q.tr.vertices.y / texture.height);
            for (const engine::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
                EXPECT_FLOAT_EQ(v->texCoords.u, v->vertices.x / texture.width);
                EXPECT_FLOAT_EQ(v->texCoords.v, -v->vertices.y / texture.height - m);
                EXPECT_EQ(v->colors, engine::Color4B(255, 255, 255, 255));
            }
            EXPECT_GE(q.tl.texCoords.v, 0.0f);
            EXPECT_LT(q.tl.texCoords.v, 1.0f);
        }
    }
    for (const WallSegment& s : segments(Tunnel::Right)) {
        const int index = s.piece->firstQuad;
        EXPECT_FALSE(tunnel->isQuadLeft(index));
        // On the right wall tl and bl lie on the right screen edge, so these quads are mirrored:
        // the corners named left are the outer ones on both sides.
        EXPECT_EQ(tunnel->getQuadOriginal(index).tl.vertices.x, 640.0f);
        EXPECT_EQ(tunnel->getQuadOriginal(index).bl.vertices.x, 640.0f);
    }
}

TEST_F(TunnelWallsTest, TrianglesGoOnlyWhenAllThreeVerticesAreAboveTheView) {
    Tunnel* tunnel = makeTunnel(4);
    growTo(60.0f);
    // A copy, because the triangle is destroyed during the test. After that its fixture pointer
    // must not be used, so alive() looks for the segment by its end points.
    const WallSegment target = segments(Tunnel::Right)[6];
    auto alive = [&] {
        for (const WallSegment& s : segments(Tunnel::Right)) {
            if (s.upper == target.upper && s.lower == target.lower) return true;
        }
        return false;
    };
    // A one-metre view whose top is exactly at `top` (metres), far above the walls' ends, so
    // that nothing grows.
    auto viewWithTop = [](float top) {
        engine::Rect view(0.0f, top * 32.0f - 32.0f, 640.0f, 32.0f);
        // The cases below differ by a thousandth of a metre, so the view's top must be exact
        // before they can mean anything.
        EXPECT_EQ(view.getMaxY(), top * 32.0f);
        return view;
    };
    const int count = tunnel->getWallFixtureCount();
    // With the top at the lower end (vertices 1 and 2 of a right triangle sit there) the
    // triangle stays; just below it, it goes.
    tunnel->updateWall(Tunnel::Right, viewWithTop(target.upper.y - 1e-3f), -100.0f, 100.0f);
    EXPECT_TRUE(alive()) << "two vertices still below the top";
    tunnel->updateWall(Tunnel::Right, viewWithTop(target.lower.y), -100.0f, 100.0f);
    EXPECT_TRUE(alive()) << "two vertices on the top";
    tunnel->updateWall(Tunnel::Right, viewWithTop(target.lower.y - 1e-3f), -100.0f, 100.0f);
    EXPECT_FALSE(alive());
    // Not an exact count, since triangles higher up the same wall go together with the target.
    EXPECT_LT(tunnel->getWallFixtureCount(), count);
}

TEST_F(TunnelWallsTest, APiecesQuadsAreFreedWithItsLastTriangleAndSkippedAfterwards) {
    Tunnel* tunnel = makeTunnel(6);
    growTo(60.0f);
    // The second piece of the left wall: nine segments.
    std::vector<WallSegment> left = segments(Tunnel::Left);
    // Segments 0 to 3 form the first piece, so number 4 is the first of the second one.
    const WallPiece* piece = left[4].piece;
    ASSERT_EQ(piece->quadCount, 9);
    // Copied now because the piece is freed with its last triangle and cannot be read after that.
    const int firstQuad = piece->firstQuad;
    std::vector<WallSegment> ofPiece;
    for (const WallSegment& s : left) {
        if (s.piece == piece) ofPiece.push_back(s);
    }
    ASSERT_EQ(ofPiece.size(), 9u);
    auto quadsFree = [&] {
        int free = 0;
        // Quads are handed out in a ring of 256, so a piece may wrap: one that starts at 250 uses
        // 250 to 255 and then 0 to 2.
        for (int j = 0; j < 9; ++j) free += tunnel->getQuadParentY((firstQuad + j) % 256) == Tunnel::kFreeQuad ? 1 : 0;
        return free;
    };

    // All but the last triangle of the piece go (the right wall's top goes too): quads stay.
    const float above = ofPiece[8].upper.y;
    mTunnel->updateWall(Tunnel::Left, viewBetween(-500.0f, above), -100.0f, 100.0f);
    EXPECT_EQ(piece->liveFixtures, 1);
    EXPECT_EQ(quadsFree(), 0);
    const int inUse = tunnel->getQuadsInUse();

    mTunnel->updateWall(Tunnel::Left, viewBetween(-500.0f, ofPiece[8].lower.y - 0.01f), -100.0f, 100.0f);
    EXPECT_EQ(quadsFree(), 9);
    EXPECT_LE(tunnel->getQuadsInUse(), inUse - 9);
    for (int j = 0; j < 9; ++j) {
        const std::size_t index = static_cast<std::size_t>((firstQuad + j) % 256);
        // A freed quad's corners collapse to zero with no alpha, so the atlas draws nothing for it
        // although its slot remains.
        const engine::V3F_C4B_T2F_Quad& atlasQuad = tunnel->getWallAtlas()->getQuads()[index];
        EXPECT_EQ(atlasQuad.tr.vertices.x, 0.0f);
        EXPECT_EQ(atlasQuad.br.vertices.y, 0.0f);
        EXPECT_EQ(atlasQuad.tl.colors.a, 0);
    }

    // The synchronisation moves the live quads with the parent and leaves the freed ones empty.
    mWorldNode->setPositionY(250.0f);
    tunnel->synchronizeWalls();
    for (int j = 0; j < 9; ++j) {
        const std::size_t index = static_cast<std::size_t>((firstQuad + j) % 256);
        EXPECT_EQ(tunnel->getWallAtlas()->getQuads()[index].tl.vertices.y, 0.0f);
        EXPECT_EQ(tunnel->getQuadParentY(static_cast<int>(index)), Tunnel::kFreeQuad);
    }
}

TEST_F(TunnelWallsTest, SynchronisationKeepsTheQuadsWhereTheWallsAreWhereverTheParentMoves) {
    // The quads are drawn with the parent's transform of the frame, so a move of the parent
    // (the camera, a shake) must not shift them as well.
    Tunnel* tunnel = makeTunnel(13);
    const int index = 0;
    const engine::V3F_C4B_T2F_Quad original = tunnel->getQuadOriginal(index);
    EXPECT_EQ(tunnel->getQuadParentY(index), 0.0f) << "built before the tunnel had a parent";
    // The repeated 40 covers a frame in which the parent stays still; 43 and 31 then move it up
    // and down.
    for (float parentY : {40.0f, 40.0f, 43.0f, 31.0f}) {
        SCOPED_TRACE(parentY);
        mWorldNode->setPositionY(parentY);
        tunnel->synchronizeWalls();
        EXPECT_EQ(tunnel->getQuadParentY(index), parentY);
        const engine::V3F_C4B_T2F_Quad& quad = tunnel->getWallAtlas()->getQuads()[index];
        // Pointers to members let one loop compare the same corner in the drawn quad and in the
        // original.
        for (auto corner : {&engine::V3F_C4B_T2F_Quad::tl, &engine::V3F_C4B_T2F_Quad::bl, &engine::V3F_C4B_T2F_Quad::tr,
                            &engine::V3F_C4B_T2F_Quad::br}) {
            EXPECT_FLOAT_EQ((quad.*corner).vertices.x, (original.*corner).vertices.x);
            EXPECT_FLOAT_EQ((quad.*corner).vertices.y, (original.*corner).vertices.y);
        }
    }
}

TEST_F(TunnelWallsTest, WallsGrowTwentyMetresBelowTheViewAndGoAboveIt) {
    Tunnel* tunnel = makeTunnel(31);
    for (int frame = 0; frame < 3000; ++frame) {
        const float bottom = -0.05f * static_cast<float>(frame);  // 96 points per second
        tunnel->updateTunnel(1.0f / 60.0f, gameView(bottom));
        for (int side : {Tunnel::Left, Tunnel::Right}) {
            ASSERT_LT(tunnel->getSideTrack(side).end.y, bottom) << "frame " << frame;
        }
    }
    const float bottom = -0.05f * 2999;
    for (int side : {Tunnel::Left, Tunnel::Right}) {
        EXPECT_LE(tunnel->getSideTrack(side).end.y, bottom - Tunnel::kGrowthMargin);
        for (const WallSegment& s : segments(side)) {
            // Tests the lower ends, because a triangle may reach past the top of the view and
            // still stay until its lower points have passed it as well.
            EXPECT_LE(s.lower.y, (bottom * 32.0f + 1.5f * kHeight + 60.0f) / 32.0f)
                << "a triangle above the view survived";
        }
    }
    // Far fewer quads alive than the ring holds; the first pieces (four quads each) are gone.
    EXPECT_LT(tunnel->getQuadsInUse(), 160);
    // A piece keeps all its quads until its last triangle goes, so partly removed pieces still
    // count nine. The equation fails if a four-quad first piece remains or a freed piece leaves
    // quads behind.
    EXPECT_EQ(tunnel->getQuadsInUse(), 9 * tunnel->getPieceCount());
}

TEST_F(TunnelWallsTest, ClearFreesEveryPieceAndDetachesFromTheWorld) {
    Tunnel* tunnel = makeTunnel(2);
    growTo(50.0f);
    EXPECT_GT(tunnel->getPieceCount(), 4);
    tunnel->clear();
    EXPECT_EQ(tunnel->getPieceCount(), 0);
    EXPECT_EQ(tunnel->getWallBody(), nullptr);
    // An update after clear() has no body to build on, so it must neither crash nor start the
    // walls again.
    tunnel->updateTunnel(1.0f / 60.0f, gameView(-100.0f));
    EXPECT_EQ(tunnel->getWallFixtureCount(), 0);
    // The largest float is the answer when there is no wall to measure, so any gap requirement
    // counts as met.
    EXPECT_EQ(tunnel->getClosestDistanceSqr(Tunnel::Left, b2Vec2(0, 0), b2Vec2(0, -1)), 3.4028235e38f);
}

TEST_F(TunnelWallsTest, WithoutTheSheetsTheWallsStillGrowWithoutCoinsOrDecorations) {
    // Emptied before the tunnel is made, so that it finds no frames while it builds its batches.
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    Tunnel* tunnel = makeTunnel(14);
    EXPECT_EQ(tunnel->getCoinBatch(), nullptr);
    EXPECT_EQ(tunnel->getDecorationBatch(), nullptr);
    EXPECT_TRUE(tunnel->getDecorationInfos().empty());
    growTo(80.0f);
    EXPECT_GT(tunnel->getWallFixtureCount(), 40);
    EXPECT_TRUE(tunnel->getCoins().empty());
    EXPECT_EQ(mWorld->GetBodyCount(), 1) << "only the wall body";
    // Has no expectation of its own: the update only has to run through without either batch.
    tunnel->updateTunnel(1.0f / 60.0f, gameView(-40.0f));
}

TEST_F(TunnelWallsTest, LevelSegmentsGetNoTriangleAndTheWallGoesOn) {
    // With no drop every segment is level, and its triangle (the segment and a point 0.1 m
    // beyond it at the same height) has no area: it must not reach the world, and a piece
    // left without triangles is freed with its quads at once.
    Tunnel* tunnel = makeTunnel(15);
    // Taken before the level pieces are made, so that the checks afterwards show that nothing at
    // all was added.
    const int fixtures = tunnel->getWallFixtureCount();
    const int pieces = tunnel->getPieceCount();
    const int quads = tunnel->getQuadsInUse();
    TunnelParams level = TunnelParams::base();
    level.stepYMin = level.stepYMax = 0.0f;
    level.inwardStepYMin = level.inwardStepYMax = 0.0f;
    level.outwardStepYMin = level.outwardStepYMax = 0.0f;
    tunnel->setParams(level);
    for (int side : {Tunnel::Left, Tunnel::Right}) {
        SCOPED_TRACE(side == Tunnel::Left ? "left" : "right");
        const b2Vec2 start = tunnel->getSideTrack(side).end;
        const float minX = side == Tunnel::Left ? level.leftMinX : level.rightMinX;
        const float maxX = side == Tunnel::Left ? level.leftMaxX : level.rightMaxX;
        const b2Vec2 end = tunnel->createWall(side, start, minX, maxX, Tunnel::kPiecePoints);
        EXPECT_EQ(end.y, start.y);
    }
    EXPECT_EQ(tunnel->getWallFixtureCount(), fixtures);
    EXPECT_EQ(tunnel->getPieceCount(), pieces);
    EXPECT_EQ(tunnel->getQuadsInUse(), quads);

    // A segment that drops still gets its triangle and quad.
    TunnelParams steep = TunnelParams::base();
    steep.minGap = 0.0f;
    steep.coinMinDepth = 1e6f;
    tunnel->setParams(steep);
    tunnel->createWall(Tunnel::Left, b2Vec2(-3.0f, -200.0f), -3.0f, -3.0f, 2);
    EXPECT_EQ(tunnel->getWallFixtureCount(), fixtures + 1);
    EXPECT_EQ(tunnel->getPieceCount(), pieces + 1);
    EXPECT_EQ(tunnel->getQuadsInUse(), quads + 1);

    // The walls still grow below the view and go above it.
    tunnel->setParams(TunnelParams::base());
    for (int frame = 0; frame < 600; ++frame)
        tunnel->updateTunnel(1.0f / 60.0f, gameView(-0.05f * static_cast<float>(frame)));
    // The last view's bottom is at -0.05 * 599 = -29.95 m.
    EXPECT_LT(tunnel->getSideTrack(Tunnel::Left).end.y, -30.0f - Tunnel::kGrowthMargin);
}
