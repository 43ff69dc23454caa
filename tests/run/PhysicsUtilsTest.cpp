/*
 * Tests the two polygon helpers that stand in front of Box2D's own polygon setter. Accepted lists
 * must come back counter-clockwise and starting at the caller's vertex 0, with normals and
 * centroid that fit that order. Refused lists are those that are not convex with the given number
 * of corners, or that are too thin, too short-edged or not finite. The limits are pinned from both
 * sides by pairs of cases just below and just above them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "run/PhysicsUtils.h"

namespace {

// The clockwise flag describes the winding of the input list and decides which order the test
// expects back.
struct PolygonCase {
    const char* name;
    std::vector<b2Vec2> vertices;
    bool clockwise;
};

// Puts count corners on a circle, the first at angle phase in radians. Going clockwise only
// negates the step, so with count 8 each corner lies 45 degrees before the previous one instead of
// after it.
std::vector<b2Vec2> regularPolygon(int count, float radius, float phase, bool clockwise) {
    std::vector<b2Vec2> points;
    for (int i = 0; i < count; ++i) {
        float angle =
            phase + (clockwise ? -1.0f : 1.0f) * 2.0f * b2_pi * static_cast<float>(i) / static_cast<float>(count);
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

std::vector<PolygonCase> orderCases() {
    return {
        // Wall triangles of both sides: Box2D's hull would start at the right-most corner.
        {"right wall triangle", {{-3.0f, -4.0f}, {-2.5f, -6.0f}, {-2.4f, -6.0f}}, false},
        {"left wall triangle after swap", {{2.5f, -6.0f}, {3.0f, -4.0f}, {2.4f, -6.0f}}, false},
        {"clockwise triangle", {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}}, true},
        {"octagon from the left", regularPolygon(8, 0.5f, b2_pi, false), false},
        {"octagon started off the hull start", regularPolygon(8, 0.5f, 0.3f, false), false},
        {"clockwise octagon", regularPolygon(8, 0.5f, 2.0f, true), true},
    };
}

// Shoelace sum over the closed outline, with the modulo joining the last corner to the first. The
// result is positive for counter-clockwise lists and negative for clockwise ones; the triangle
// (0,0), (0,1), (1,0) gives -0.5.
float signedArea(const b2Vec2* v, int count) {
    float sum = 0.0f;
    for (int i = 0; i < count; ++i) sum += b2Cross(v[i], v[(i + 1) % count]);
    return 0.5f * sum;
}

}  // namespace

TEST(PhysicsUtilsTest, KeepsThePassedOrderStartingAtVertexZero) {
    for (const PolygonCase& c : orderCases()) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.vertices.size());
        b2PolygonShape shape;
        ASSERT_TRUE(setPolygonKeepingOrder(shape, c.vertices.data(), n));
        ASSERT_EQ(shape.m_count, n);
        for (int i = 0; i < n; ++i) {
            // Counter-clockwise lists come back unchanged; clockwise ones as 0, n-1, ..., 1.
            const b2Vec2& expected = c.clockwise ? c.vertices[(n - i) % n] : c.vertices[i];
            // Compared without tolerance, since corners may be reordered but not recalculated. For
            // a clockwise octagon, slot 1 must hold input vertex 7, and the modulo sends slot 0
            // back to vertex 0.
            EXPECT_EQ(shape.m_vertices[i].x, expected.x) << "vertex " << i;
            EXPECT_EQ(shape.m_vertices[i].y, expected.y) << "vertex " << i;
        }
        // Box2D's collision code relies on counter-clockwise polygons, so a clockwise input must
        // have been turned round.
        EXPECT_GT(signedArea(shape.m_vertices, n), 0.0f);
        EXPECT_TRUE(shape.Validate());
    }
}

// Normal i belongs to the edge from vertex i to i + 1. If the vertices were rotated without their
// normals, the outline would look right but contacts would push in wrong directions.
TEST(PhysicsUtilsTest, NormalsBelongToTheRotatedEdges) {
    for (const PolygonCase& c : orderCases()) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.vertices.size());
        b2PolygonShape shape;
        ASSERT_TRUE(setPolygonKeepingOrder(shape, c.vertices.data(), n));
        for (int i = 0; i < n; ++i) {
            b2Vec2 edge = shape.m_vertices[(i + 1) % n] - shape.m_vertices[i];
            // Crossing with 1 turns the edge a quarter turn clockwise, which points outward on a
            // counter-clockwise outline: the bottom edge (1, 0) gives (0, -1).
            b2Vec2 outward = b2Cross(edge, 1.0f);
            outward.Normalize();
            EXPECT_NEAR(shape.m_normals[i].x, outward.x, 1e-5f) << "normal " << i;
            EXPECT_NEAR(shape.m_normals[i].y, outward.y, 1e-5f) << "normal " << i;
        }
    }
}

TEST(PhysicsUtilsTest, ShapeCollidesLikeBox2DsOwnPolygon) {
    // The stored polygon must stay a valid solid: a point inside hits, one outside does not.
    const std::vector<b2Vec2> triangle = {{-3.0f, -4.0f}, {-2.5f, -6.0f}, {-2.4f, -6.0f}};
    b2PolygonShape shape;
    ASSERT_TRUE(setPolygonKeepingOrder(shape, triangle.data(), 3));
    b2Transform identity;
    identity.SetIdentity();
    // The triangle is a thin strip here: at y = -5.9 it reaches only from x = -2.525 to -2.43. The
    // second point lies within the bounding box but left of the slanted edge, so it tells the real
    // outline from the box.
    EXPECT_TRUE(shape.TestPoint(identity, b2Vec2(-2.48f, -5.9f)));
    EXPECT_FALSE(shape.TestPoint(identity, b2Vec2(-3.0f, -6.0f)));
    // For a triangle the centroid of the area is the mean of its corners, here about (-2.633,
    // -5.333).
    b2Vec2 centroid = (triangle[0] + triangle[1] + triangle[2]);
    centroid *= 1.0f / 3.0f;
    EXPECT_NEAR(shape.m_centroid.x, centroid.x, 1e-5f);
    EXPECT_NEAR(shape.m_centroid.y, centroid.y, 1e-5f);
}

TEST(PhysicsUtilsTest, RefusesListsThatAreNotConvexPolygonsOfThatManyCorners) {
    struct BadCase {
        const char* name;
        std::vector<b2Vec2> vertices;
    };
    // A hull would quietly drop the inner, collinear or welded corner and return fewer than were
    // passed. The self-crossing case is different: its four points are the corners of a unit
    // square, so their number survives and only their order is wrong.
    const std::vector<BadCase> cases = {
        {"too few", {{0.0f, 0.0f}, {1.0f, 0.0f}}},
        {"point inside", {{0.0f, 0.0f}, {2.0f, 0.0f}, {0.5f, 0.5f}, {0.0f, 2.0f}}},
        {"collinear middle point", {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}, {0.0f, 1.0f}}},
        {"welded neighbours", {{0.0f, 0.0f}, {0.001f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}},
        {"self-crossing outline", {{0.0f, 0.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}}},
        {"too many", regularPolygon(b2_maxPolygonVertices + 1, 1.0f, 0.0f, false)},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        b2PolygonShape shape;
        EXPECT_FALSE(setPolygonKeepingOrder(shape, c.vertices.data(), static_cast<int>(c.vertices.size())));
    }
}

TEST(PhysicsUtilsTest, RefusesShapesBox2DCannotUseBeforeBox2DSeesThem) {
    // Box2D's own setter asserts and aborts on each of these; they must be refused first, with
    // the shape left as it was.
    struct DegenerateCase {
        const char* name;
        std::vector<b2Vec2> vertices;
    };
    const float nan = std::nanf("");
    // The cases close in on separate limits. Edges of 0.002 and 0.004 are both below Box2D's
    // linear slop of 0.005. The slivers have areas of 5e-8 and 2e-5, half of base 10 times height.
    // The triangle at -5000 is as flat as the first one, but its large coordinates must not let
    // rounding pass for area.
    const std::vector<DegenerateCase> cases = {
        {"level wall triangle", {{-3.0f, -4.0f}, {-2.0f, -4.0f}, {-3.1f, -4.0f}}},
        {"level wall triangle deep down", {{2.0f, -5000.0f}, {3.0f, -5000.0f}, {3.1f, -5000.0f}}},
        {"three points on a slope", {{0.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 2.0f}}},
        {"four points on a line", {{0.0f, 0.0f}, {1.0f, 0.0f}, {3.0f, 0.0f}, {2.0f, 0.0f}}},
        {"one point three times", {{1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 1.0f}}},
        {"two corners Box2D merges", {{0.0f, 0.0f}, {0.002f, 0.0f}, {0.0f, 1.0f}}},
        {"an edge shorter than the slop", {{0.0f, 0.0f}, {0.004f, 0.0f}, {0.0f, 1.0f}}},
        {"a sliver of no area", {{0.0f, 0.0f}, {10.0f, 0.0f}, {5.0f, 1e-8f}}},
        {"a sliver below the area limit", {{0.0f, 0.0f}, {10.0f, 0.0f}, {5.0f, 4e-6f}}},
        {"a corner not a number", {{0.0f, 0.0f}, {1.0f, 0.0f}, {nan, 1.0f}}},
    };
    for (const DegenerateCase& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.vertices.size());
        EXPECT_FALSE(isPolygonSolid(c.vertices.data(), n));
        b2PolygonShape shape;
        // Starts from a known box, so a refused call that still wrote to the shape would show up
        // in the comparison with the copy.
        shape.SetAsBox(0.5f, 0.25f);
        const b2PolygonShape before = shape;
        EXPECT_FALSE(setPolygonKeepingOrder(shape, c.vertices.data(), n));
        // Must hold before the loop, which uses this count to index both shapes.
        ASSERT_EQ(shape.m_count, before.m_count) << "untouched";
        for (int i = 0; i < shape.m_count; ++i) EXPECT_EQ(shape.m_vertices[i], before.m_vertices[i]);
    }

    // Just inside the limits: still solid.
    const std::vector<DegenerateCase> solid = {
        {"the flattest generated wall triangle", {{6.09375f, -40.0f}, {-9.375f, -41.25f}, {-9.475f, -41.25f}}},
        {"an edge of 1.2 slops", {{0.0f, 0.0f}, {0.006f, 0.0f}, {0.003f, 1.0f}}},
        {"a sliver just above the area limit", {{0.0f, 0.0f}, {10.0f, 0.0f}, {5.0f, 6e-6f}}},
        {"a wall dropping 1 cm over 1 m", {{-1.0f, 0.0f}, {-2.0f, -0.01f}, {-2.1f, -0.01f}}},
    };
    for (const DegenerateCase& c : solid) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.vertices.size());
        EXPECT_TRUE(isPolygonSolid(c.vertices.data(), n));
        b2PolygonShape shape;
        b2Vec2 ordered[3] = {c.vertices[0], c.vertices[1], c.vertices[2]};
        // Some of these lists run clockwise; the first has a signed area of -0.0625. Swapping two
        // corners makes it counter-clockwise. isPolygonSolid above gets the list unswapped, so it
        // must accept either winding.
        if (signedArea(ordered, 3) < 0.0f) std::swap(ordered[0], ordered[1]);
        EXPECT_TRUE(setPolygonKeepingOrder(shape, ordered, 3));
    }
}
