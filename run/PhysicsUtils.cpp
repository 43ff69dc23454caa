#include "run/PhysicsUtils.h"

#include <cmath>

// Box2D's polygon setter computes a convex hull and stores it counter-clockwise from the hull's
// right-most point, so the passed order is lost. The hull holds the same points (copied, not
// recomputed), so the passed vertex 0 is found again by exact comparison and the stored corners
// and their edge normals (normal i belongs to edge i -> i+1) are rotated to start there. The
// centroid does not depend on where the list starts. A list that is neither the hull's order
// nor its mirror (a self-crossing outline) is refused.
//
// Box2D's setter asserts (and aborts) on a shape it cannot use: fewer than three corners left
// after merging those closer than half b2_linearSlop, all corners on one line, or an area not
// above b2_epsilon. The solidity check refuses such shapes before Box2D sees them, with margin:
// corners at least b2_linearSlop apart and an area of at least b2_linearSlop squared (about 200
// times b2_epsilon, more than the rounding by which Box2D's own area of the same corners can
// differ for edges up to 20 m). The area is summed over triangles from a corner, as Box2D does,
// so that a wall triangle deep down loses no precision to its large coordinates. A level wall
// triangle (a segment without drop) has no area at all.

namespace {

constexpr float kMinPolygonArea = b2_linearSlop * b2_linearSlop;

}  // namespace

bool isPolygonSolid(const b2Vec2* vertices, int count) {
    if (vertices == nullptr || count < 3 || count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            if (!(b2Distance(vertices[i], vertices[j]) >= b2_linearSlop)) return false;
        }
    }
    float twiceArea = 0.0f;
    for (int i = 1; i + 1 < count; ++i) twiceArea += b2Cross(vertices[i] - vertices[0], vertices[i + 1] - vertices[0]);
    return 0.5f * std::fabs(twiceArea) >= kMinPolygonArea;
}

bool setPolygonKeepingOrder(b2PolygonShape& shape, const b2Vec2* vertices, int count) {
    if (!isPolygonSolid(vertices, count)) return false;
    shape.Set(vertices, count);
    if (shape.m_count != count) return false;

    int start = -1;
    for (int i = 0; i < count; ++i) {
        if (shape.m_vertices[i] == vertices[0]) {
            start = i;
            break;
        }
    }
    if (start < 0) return false;

    b2Vec2 rotatedVertices[b2_maxPolygonVertices];
    b2Vec2 rotatedNormals[b2_maxPolygonVertices];
    for (int i = 0; i < count; ++i) {
        rotatedVertices[i] = shape.m_vertices[(start + i) % count];
        rotatedNormals[i] = shape.m_normals[(start + i) % count];
    }
    bool sameOrder = true;
    bool mirroredOrder = true;
    for (int i = 1; i < count; ++i) {
        sameOrder = sameOrder && rotatedVertices[i] == vertices[i];
        mirroredOrder = mirroredOrder && rotatedVertices[i] == vertices[count - i];
    }
    if (!sameOrder && !mirroredOrder) return false;

    for (int i = 0; i < count; ++i) {
        shape.m_vertices[i] = rotatedVertices[i];
        shape.m_normals[i] = rotatedNormals[i];
    }
    return true;
}
