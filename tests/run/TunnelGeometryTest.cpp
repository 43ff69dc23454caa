/*
 * Checks the tunnel's two free geometry functions, the squared distance between two segments and
 * the signed area of a polygon. Distances are compared with hand-worked cases and then, for random
 * segments, with a slower sampled reference that shares no code with the function under test.
 * Areas are checked for size and for the sign that the winding gives.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "run/Tunnel.h"

namespace {

struct SegmentCase {
    const char* name;
    b2Vec2 p0, p1, q0, q1;
    float distanceSquared;
};

/// The squared distance by dense sampling of both segments (an independent reference).
float sampledDistanceSquared(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& q0, const b2Vec2& q1) {
    float best = 1e30f;
    const int kSteps = 400;
    // Only p is sampled, at 401 points including both ends, so the result can exceed the true
    // minimum but, rounding aside, never fall below it.
    for (int i = 0; i <= kSteps; ++i) {
        const b2Vec2 p = p0 + (static_cast<float>(i) / kSteps) * (p1 - p0);
        // The closest point of q to p, exactly, then sampling over p only.
        const b2Vec2 d = q1 - q0;
        const float len = b2Dot(d, d);
        // A q of zero length has no direction to project on, so t = 0 picks q0. Clamping keeps the
        // closest point within the segment.
        float t = len > 0.0f ? b2Dot(p - q0, d) / len : 0.0f;
        t = std::clamp(t, 0.0f, 1.0f);
        best = std::min(best, b2DistanceSquared(p, q0 + t * d));
    }
    return best;
}

}  // namespace

TEST(TunnelGeometryTest, SegmentDistanceKnownValues) {
    const SegmentCase cases[] = {
        {"parallel, stacked", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 1.0f},
        {"parallel, offset", {0, 0}, {1, 0}, {2, 1}, {3, 1}, 2.0f},
        {"crossing", {-1, 0}, {1, 0}, {0, -1}, {0, 1}, 0.0f},
        {"perpendicular, apart", {0, 0}, {1, 0}, {2, -1}, {2, 1}, 1.0f},
        {"T above the middle", {0, 0}, {2, 0}, {1, 1}, {1, 3}, 1.0f},
        {"point and segment", {0, 2}, {0, 2}, {-1, 0}, {1, 0}, 4.0f},
        {"two points", {1, 1}, {1, 1}, {4, 5}, {4, 5}, 25.0f},
        {"collinear, disjoint", {0, 0}, {1, 0}, {3, 0}, {5, 0}, 4.0f},
        {"collinear, overlapping", {0, 0}, {2, 0}, {1, 0}, {5, 0}, 0.0f},
        {"skew, end to end", {0, 0}, {1, 1}, {2, 0}, {3, -1}, 2.0f},
        {"short probe to a wall", {-2, -5}, {-1.99f, -5}, {2, 0}, {2, -10}, 3.99f * 3.99f},
    };
    for (const SegmentCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(dist3D_Segment_to_Segment(c.p0, c.p1, c.q0, c.q1), c.distanceSquared, 1e-4f);
        // Neither the order of the segments nor the direction of each may change the distance, so
        // each case runs three ways.
        EXPECT_NEAR(dist3D_Segment_to_Segment(c.q0, c.q1, c.p0, c.p1), c.distanceSquared, 1e-4f) << "swapped";
        EXPECT_NEAR(dist3D_Segment_to_Segment(c.p1, c.p0, c.q1, c.q0), c.distanceSquared, 1e-4f) << "reversed";
    }
}

TEST(TunnelGeometryTest, SegmentDistanceMatchesSampling) {
    srand48(42);
    for (int i = 0; i < 300; ++i) {
        auto r = [] { return static_cast<float>(drand48() * 20.0 - 10.0); };
        // Coordinates lie between -10 and 10, so a segment is at most about 28.3 long.
        const b2Vec2 p0(r(), r()), p1(r(), r()), q0(r(), r()), q1(r(), r());
        const float exact = dist3D_Segment_to_Segment(p0, p1, q0, q1);
        const float sampled = sampledDistanceSquared(p0, p1, q0, q1);
        EXPECT_LE(exact, sampled + 1e-3f) << "case " << i;
        // Samples on p are at most 28.3 / 400 = 0.071 apart, so one lies within 0.036 of the true
        // closest point. The distance can be off by no more than that, which 0.06 covers.
        EXPECT_NEAR(std::sqrt(exact), std::sqrt(sampled), 0.06f) << "case " << i;
    }
}

TEST(TunnelGeometryTest, PolygonAreaIsSignedByWinding) {
    struct Case {
        const char* name;
        std::vector<b2Vec2> v;
        float area;
    };
    // Counter-clockwise order gives a positive area. The wall triangle has a base of 0.1 and a
    // height of 2, hence 0.1, and is negative because its vertices run clockwise.
    const Case cases[] = {
        {"unit square, counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f},
        {"unit square, clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, -1.0f},
        {"right triangle", {{0, 0}, {4, 0}, {0, 3}}, 6.0f},
        {"left wall triangle as generated", {{-3, -4}, {-3.5f, -6}, {-3.6f, -6}}, -0.1f},
        {"collinear", {{0, 0}, {1, 1}, {2, 2}}, 0.0f},
        {"offset pentagon", {{10, 10}, {12, 10}, {13, 12}, {11, 14}, {9, 12}}, 10.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(getPolygonArea(c.v.data(), static_cast<int>(c.v.size())), c.area, 1e-5f);
    }
}
