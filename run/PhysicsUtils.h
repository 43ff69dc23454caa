#pragma once

#include <box2d/box2d.h>

/// Physics helpers shared by the tunnel walls and the hero's bodies.

/// Points per Box2D metre, and its inverse.
constexpr float kPointsPerMeter = 32.0f;
constexpr float kMetersPerPoint = 0.03125f;

/// Fills `shape` with the convex polygon `vertices` (metres, body frame, 3 to
/// b2_maxPolygonVertices points) and keeps vertex 0 of the passed list as stored vertex 0.
/// Counter-clockwise input is stored exactly in the passed order (vertices 0 and 1 stay the
/// first edge); clockwise input is stored counter-clockwise starting at the passed vertex 0
/// (0, n-1, ..., 1), which is the order Box2D needs. Returns false when `count` is out of range
/// (shape untouched) or when the points are not a convex polygon of `count` distinct corners in
/// outline order: a point inside the hull, a collinear or welded point, a self-crossing list
/// (the shape is then whatever Box2D's own setter made of it; do not use it).
bool setPolygonKeepingOrder(b2PolygonShape& shape, const b2Vec2* vertices, int count);
