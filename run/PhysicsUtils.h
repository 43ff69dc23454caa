#pragma once

#include <box2d/box2d.h>

#include <cstdint>

/// Physics helpers shared by the tunnel walls and the hero's bodies.

/// The object a body or fixture belongs to, kept in its Box2D user data (`pointer`): the hero's
/// bodies and magnet sensors hold the Blixo, a coin's body its Coin, a wall fixture its
/// WallPiece; everything else 0. One kind of body or fixture always holds one type, which the
/// reader names; null when nothing was stored.
template <class T>
T* physicsUserData(b2Body* body) {
    return reinterpret_cast<T*>(body->GetUserData().pointer);
}
template <class T>
T* physicsUserData(b2Fixture* fixture) {
    return reinterpret_cast<T*>(fixture->GetUserData().pointer);
}
/// Stores `object` (not owned) as the user data of a body, a body to be made or a fixture to be
/// made.
template <class T>
void setPhysicsUserData(b2Body* body, T* object) {
    body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(object);
}
template <class T>
void setPhysicsUserData(b2BodyDef& def, T* object) {
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(object);
}
template <class T>
void setPhysicsUserData(b2FixtureDef& def, T* object) {
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(object);
}

/// Fills `shape` with the convex polygon `vertices` (metres, body frame, 3 to
/// b2_maxPolygonVertices points) and keeps vertex 0 of the passed list as stored vertex 0.
/// Counter-clockwise input is stored exactly in the passed order (vertices 0 and 1 stay the
/// first edge); clockwise input is stored counter-clockwise starting at the passed vertex 0
/// (0, n-1, ..., 1), which is the order Box2D needs. Returns false, with `shape` untouched, when
/// `count` is out of range or the shape is too small for Box2D (isPolygonSolid is false): Box2D's
/// own setter asserts on such a shape and aborts. Returns false also when the points are not a
/// convex polygon of `count` corners in outline order (a point inside the hull, a collinear
/// middle point, a self-crossing list); the shape is then whatever Box2D's setter made of it
/// and must not be used.
bool setPolygonKeepingOrder(b2PolygonShape& shape, const b2Vec2* vertices, int count);

/// True when the polygon `vertices` (metres, 3 to b2_maxPolygonVertices points) is solid enough
/// for Box2D: every two corners at least b2_linearSlop apart (Box2D merges corners closer than
/// half of that) and an area of at least b2_linearSlop squared (Box2D asserts on a shape whose
/// area is not above b2_epsilon, such as three points on one line).
bool isPolygonSolid(const b2Vec2* vertices, int count);
