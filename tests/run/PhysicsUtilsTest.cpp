#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "run/PhysicsUtils.h"

namespace {

struct PolygonCase {
    const char* name;
    std::vector<b2Vec2> vertices;
    bool clockwise;
};

std::vector<b2Vec2> regularPolygon(int count, float radius, float phase, bool clockwise) {
    std::vector<b2Vec2> points;
    for (int i = 0; i < count; ++i) {
        float angle = phase + (clockwise ? -1.0f : 1.0f) * 2.0f * b2_pi * static_cast<float>(i) / count;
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
            EXPECT_EQ(shape.m_vertices[i].x, expected.x) << "vertex " << i;
            EXPECT_EQ(shape.m_vertices[i].y, expected.y) << "vertex " << i;
        }
        EXPECT_GT(signedArea(shape.m_vertices, n), 0.0f);
        EXPECT_TRUE(shape.Validate());
    }
}

TEST(PhysicsUtilsTest, NormalsBelongToTheRotatedEdges) {
    for (const PolygonCase& c : orderCases()) {
        SCOPED_TRACE(c.name);
        const int n = static_cast<int>(c.vertices.size());
        b2PolygonShape shape;
        ASSERT_TRUE(setPolygonKeepingOrder(shape, c.vertices.data(), n));
        for (int i = 0; i < n; ++i) {
            b2Vec2 edge = shape.m_vertices[(i + 1) % n] - shape.m_vertices[i];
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
    EXPECT_TRUE(shape.TestPoint(identity, b2Vec2(-2.48f, -5.9f)));
    EXPECT_FALSE(shape.TestPoint(identity, b2Vec2(-3.0f, -6.0f)));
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
