#include "run/PhysicsUtils.h"

// Box2D's polygon setter computes a convex hull and stores it counter-clockwise from the hull's
// right-most point, so the passed order is lost. The hull holds the same points (copied, not
// recomputed), so the passed vertex 0 is found again by exact comparison and the stored corners
// and their edge normals (normal i belongs to edge i -> i+1) are rotated to start there. The
// centroid does not depend on where the list starts. A list that is neither the hull's order
// nor its mirror (a self-crossing outline) is refused.

bool setPolygonKeepingOrder(b2PolygonShape& shape, const b2Vec2* vertices, int count) {
    if (vertices == nullptr || count < 3 || count > b2_maxPolygonVertices) return false;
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
