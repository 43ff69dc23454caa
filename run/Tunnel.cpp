#include "run/Tunnel.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureAtlas.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/GameAssets.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "pickups/Coin.h"
#include "run/PhysicsUtils.h"

// Wall generation. Each wall is a polyline grown one piece at a time: a piece of n points
// continues the wall from its last point. Every new point first drops, then moves sideways,
// both drawn at random; the previous segment's sideways step picks the ranges: after a step
// inwards (towards the other wall) of at least inwardTrigger the wall drops exactly 1.25 m and
// barely moves, likewise after a step outwards of more than outwardTrigger, otherwise it drops
// 1.7-2.1 m and may go anywhere within its bounds. A point closer than minGap to the other
// wall is pushed outwards by minGap until it is far enough or reaches its bound (while the
// tunnel is open minGap is huge, so every new point lands on its bound).
//
// Each segment becomes one static triangle (vertices 0 and 1 are the segment, counter-clockwise;
// vertex 2 lies 0.1 m towards the screen edge) and one atlas quad of dirt from the screen edge
// to the segment. Triangles and quads of one piece share a WallPiece record; the quads are freed
// with the piece's last triangle. The atlas is a ring of 256 quads: the view keeps about 120 of
// them alive at a time.
//
// Every frame the quads are rewritten from the stored originals into the parent's space, while
// the tunnel is open with their inner corners pulled towards a 20-point strip at the screen edge.
// They are drawn with the parent's transform of the same frame, like the coins and the hero, and
// not shifted by the parent's move since the last synchronisation: that shift drew the dirt one
// camera move away from the walls (a few points while falling, up to 20 in a screen shake).
// A quad already written with the same tunnel transform and open factor is left as it is, so a
// closed or fully open tunnel writes only its new quads. quadParentY keeps the parent's y of the
// last synchronisation and marks the free quads. The triangles themselves are rebuilt towards
// the edges twice per frame while open (once per updateWall call), so the walls on screen slide
// out within the opening time.

namespace {

constexpr float kLargestFloat = 3.4028235e38f;
constexpr float kParallelTolerance = 1e-6f;
constexpr int kMaxDecorationSpan = 10;
constexpr int kMinDecorationSpan = 2;
constexpr std::uint8_t kWhite = 255;

/// The squared distance from p to the segment [a, b] (a point when a == b).
float pointToSegmentSqr(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
    const b2Vec2 d = b - a;
    const float length = b2Dot(d, d);
    const float t = length > 0.0f ? std::clamp(b2Dot(p - a, d) / length, 0.0f, 1.0f) : 0.0f;
    return b2DistanceSquared(p, a + t * d);
}

engine::Vec2 toPoints(const b2Vec2& metres) {
    return {metres.x * kPointsPerMetre, metres.y * kPointsPerMetre};
}

/// The triangle of a wall segment: vertex 2 lies kTriangleDepth beyond the segment's outer end
/// on the screen-edge side, at the lower point's height.
b2Vec2 outerVertex(int side, const b2Vec2& a, const b2Vec2& b, float lowerY) {
    if (side == Tunnel::Right) return {std::max(a.x, b.x) + Tunnel::kTriangleDepth, lowerY};
    return {std::min(a.x, b.x) - Tunnel::kTriangleDepth, lowerY};
}

/// A quad with every position, colour and texture coordinate zero: draws nothing.
engine::V3F_C4B_T2F_Quad emptyQuad() {
    engine::V3F_C4B_T2F_Quad quad;
    for (engine::V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
        v->vertices = {0.0f, 0.0f, 0.0f};
        v->colors = {0, 0, 0, 0};
        v->texCoords = {0.0f, 0.0f};
    }
    return quad;
}

engine::V3F_C4B_T2F corner(float x, float y, float z) {
    engine::V3F_C4B_T2F v;
    v.vertices = {x, y, z};
    v.colors = {kWhite, kWhite, kWhite, kWhite};
    return v;
}

}  // namespace

float dist3D_Segment_to_Segment(const b2Vec2& p0, const b2Vec2& p1, const b2Vec2& q0, const b2Vec2& q1) {
    const b2Vec2 u = p1 - p0;
    const b2Vec2 v = q1 - q0;
    const b2Vec2 w = p0 - q0;
    const float a = b2Dot(u, u);
    const float b = b2Dot(u, v);
    const float c = b2Dot(v, v);
    const float d = b2Dot(u, w);
    const float e = b2Dot(v, w);
    const float D = a * c - b * b;
    float sN, sD = D;
    float tN, tD = D;

    if (D < kParallelTolerance) {
        // Parallel, or one segment is a point: the closest pair includes an end point. (The
        // textbook branch fixes s = 0 here, which is wrong when the second segment is a point.)
        return std::min(std::min(pointToSegmentSqr(p0, q0, q1), pointToSegmentSqr(p1, q0, q1)),
                        std::min(pointToSegmentSqr(q0, p0, p1), pointToSegmentSqr(q1, p0, p1)));
    }
    sN = b * e - c * d;
    tN = a * e - b * d;
    if (sN < 0.0f) {
        sN = 0.0f;
        tN = e;
        tD = c;
    } else if (sN > sD) {
        sN = sD;
        tN = e + b;
        tD = c;
    }

    if (tN < 0.0f) {
        tN = 0.0f;
        if (-d < 0.0f) {
            sN = 0.0f;
        } else if (-d > a) {
            sN = sD;
        } else {
            sN = -d;
            sD = a;
        }
    } else if (tN > tD) {
        tN = tD;
        if (-d + b < 0.0f) {
            sN = 0.0f;
        } else if (-d + b > a) {
            sN = sD;
        } else {
            sN = -d + b;
            sD = a;
        }
    }

    const float sc = std::fabs(sN) < kParallelTolerance ? 0.0f : sN / sD;
    const float tc = std::fabs(tN) < kParallelTolerance ? 0.0f : tN / tD;
    const b2Vec2 dP = w + sc * u - tc * v;
    return b2Dot(dP, dP);
}

float getPolygonArea(const b2Vec2* v, int count) {
    float area = 0.0f;
    for (int i = 0; i < count; ++i) {
        const b2Vec2& p = v[i];
        const b2Vec2& q = v[(i + 1) % count];
        area += (p.x * q.y - p.y * q.x) * 0.5f;
    }
    return area;
}

Tunnel::Tunnel() {
    mQuadParentY.fill(kFreeQuad);
    mQuadOriginals.fill(emptyQuad());
    mQuadIsLeft.fill(0);
    mQuadSynced.fill(0);
    mParams = TunnelParams::base();
    mBaseParams = TunnelParams::base();
}

Tunnel::~Tunnel() = default;

Tunnel* Tunnel::create(b2World* world) {
    return engine::createAutoreleased<Tunnel>(world);
}

bool Tunnel::init(b2World* world) {
    if (world == nullptr || !Node::init()) return false;
    mWorld = world;
    mWindowWidth = engine::Director::getInstance()->getWinSize().width;

    engine::SpriteFrame* coinFrame = engine::SpriteFrameCache::getInstance().spriteFrameByName(Coin::kNormalFrame);
    if (coinFrame != nullptr) {
        mCoinBatch = engine::SpriteBatchNode::createWithTexture(coinFrame->getTexture(), kBatchCapacity);
        if (mCoinBatch != nullptr) addChild(mCoinBatch, kCoinBatchZ);
    }

    mWallAtlas = engine::TextureAtlas::create(GameAssets::convertFilename("dirt_tileable.png"), kAtlasCapacity);
    if (mWallAtlas) {
        mWallAtlas->setTotalQuads(kAtlasCapacity);
        for (int i = 0; i < kAtlasCapacity; ++i) mWallAtlas->updateQuad(emptyQuad(), static_cast<std::size_t>(i));
        mWallAtlas->getTexture()->setTexParameters(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT);
    }
    mNextQuad = 0;

    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position.Set(mWindowWidth * 0.5f * kMetresPerPoint, 0.0f);
    bodyDef.angle = 0.0f;
    mWallBody = mWorld->CreateBody(&bodyDef);
    mSideTrack[Left] = SideTrack();
    mSideTrack[Right] = SideTrack();

    mBaseParams = TunnelParams::base();
    initDecorations();

    mParams = mBaseParams;
    mParams.leftMinX = mParams.leftMaxX = -kStartX;
    mParams.rightMinX = mParams.rightMaxX = kStartX;
    mParams.stepYMin = mParams.stepYMax = kFirstPieceStep;
    mParams.stepX = kFirstPieceStep;
    mSideTrack[Left].end =
        createWall(Left, b2Vec2(-kStartX, 0.0f), mBaseParams.leftMinX, mBaseParams.leftMaxX, kFirstPiecePoints);
    mSideTrack[Right].end =
        createWall(Right, b2Vec2(kStartX, 0.0f), mBaseParams.rightMinX, mBaseParams.rightMaxX, kFirstPiecePoints);
    mParams = mBaseParams;
    return true;
}

b2Vec2 Tunnel::createWall(int side, const b2Vec2& start, float minX, float maxX, int n) {
    if (mWallBody == nullptr || n < 2) return start;
    const int other = otherSide(side);
    const float inward = side == Left ? 1.0f : -1.0f;
    std::vector<b2Vec2> points(static_cast<std::size_t>(n));
    points[0] = start;

    for (int i = 1; i < n; ++i) {
        const b2Vec2 prev = points[static_cast<std::size_t>(i - 1)];
        const float lastDx = mSideTrack[side].lastDx;
        float dx = mParams.stepX;
        float dropMin = mParams.stepYMin;
        float dropMax = mParams.stepYMax;
        float inwardStep = 0.0f;
        if (lastDx * inward >= mParams.inwardTrigger) {
            dx = mParams.inwardStepX;
            dropMin = mParams.inwardStepYMin;
            dropMax = mParams.inwardStepYMax;
            inwardStep = std::fabs(lastDx);
        } else if (lastDx * inward < -mParams.outwardTrigger) {
            dx = mParams.outwardStepX;
            dropMin = mParams.outwardStepYMin;
            dropMax = mParams.outwardStepYMax;
        }

        const float drop = Utils::generateFloat(dropMin, dropMax);
        const float x = Utils::generateFloat(std::max(prev.x - dx, minX), std::min(prev.x + dx, maxX));
        b2Vec2& point = points[static_cast<std::size_t>(i)];
        point.Set(x, prev.y - drop);

        if (i >= 2) {
            const b2Vec2& slopeTop = points[static_cast<std::size_t>(i - 2)];
            if (std::fabs(slopeTop.y) > mParams.coinMinDepth && slopeTop.y - prev.y >= mParams.coinMinDrop &&
                inwardStep >= mParams.coinMinInward) {
                addCoins(slopeTop, prev, 1.0f);
            }
        }

        const float minGapSquared = mParams.minGap * mParams.minGap;
        while (getClosestDistanceSqr(other, prev, point) < minGapSquared) {
            point.x -= inward * mParams.minGap;
            if (side == Left && point.x < minX) {
                point.x = minX;
                break;
            }
            if (side == Right && point.x > maxX) {
                point.x = maxX;
                break;
            }
        }

        if (std::fabs(prev.y) > mParams.coinMinDepth && mSideTrack[other].end.y < point.y) {
            createPathCoins(side, prev, point);
        }

        mSideTrack[side].lastDx = point.x - prev.x;
        mSideTrack[side].lastDy = point.y - prev.y;
    }

    mPieces.push_back(std::make_unique<WallPiece>(WallPiece{side, n - 1, n - 1, mNextQuad}));
    WallPiece* piece = mPieces.back().get();

    std::vector<engine::Vec2> corners;
    corners.reserve(static_cast<std::size_t>(2 * (n - 1)));
    for (int k = 0; k + 1 < n; ++k) {
        const b2Vec2& a = points[static_cast<std::size_t>(k)];
        const b2Vec2& b = points[static_cast<std::size_t>(k + 1)];
        const engine::Vec2 A = toPoints(mWallBody->GetWorldPoint(a));
        const engine::Vec2 B = toPoints(mWallBody->GetWorldPoint(b));
        addWallQuad(side, A, B);
        addWallTriangle(piece, a, b);
        corners.push_back(A);
        corners.push_back(B);
    }

    const int segments = n - 1;
    int f = 0;
    do {
        const int r = segments - f;
        const int c = Utils::generateInt(std::min(r, kMinDecorationSpan), std::min(r, kMaxDecorationSpan) + 1);
        engine::Vec2 corner1 = corners[static_cast<std::size_t>(2 * f)];
        engine::Vec2 corner2 = corners[static_cast<std::size_t>(2 * f + c)];
        if (c >= 3) {
            for (int s = f + 1; s <= f + c - 2; ++s) {
                const engine::Vec2& A = corners[static_cast<std::size_t>(2 * s)];
                corner1 = {std::min(corner1.x, A.x), std::min(corner1.y, A.y)};
                corner2 = {std::max(corner2.x, A.x), std::max(corner2.y, A.y)};
            }
        }
        addDecoration(corner1, corner2, side);
        f += c;
    } while (f < segments);

    return points.back();
}

void Tunnel::addWallQuad(int side, const engine::Vec2& A, const engine::Vec2& B) {
    const float edge = side == Left ? 0.0f : windowWidth();
    const float z = getVertexZ();
    engine::Size texture(1.0f, 1.0f);
    if (mWallAtlas && mWallAtlas->getTexture() != nullptr) texture = mWallAtlas->getTexture()->getContentSize();
    const float tileOffset = std::trunc(-A.y / texture.height);
    auto textured = [&](float x, float y) {
        engine::V3F_C4B_T2F v = corner(x, y, z);
        v.texCoords = {x / texture.width, -y / texture.height - tileOffset};
        return v;
    };

    engine::V3F_C4B_T2F_Quad quad;
    quad.tl = textured(edge, A.y);
    quad.bl = textured(edge, B.y);
    quad.tr = textured(A.x, A.y);
    quad.br = textured(B.x, B.y);

    const auto index = static_cast<std::size_t>(mNextQuad);
    mQuadOriginals[index] = quad;
    mQuadIsLeft[index] = side == Left ? 1 : 0;
    if (mWallAtlas) mWallAtlas->updateQuad(quad, index);
    mQuadSynced[index] = 0;
    mQuadParentY[index] = parentY();
    mNextQuad = (mNextQuad + 1) % kAtlasCapacity;
}

void Tunnel::addWallTriangle(WallPiece* piece, const b2Vec2& a, const b2Vec2& b) {
    b2Vec2 vertices[3] = {a, b, outerVertex(piece->side, a, b, b.y)};
    if (getPolygonArea(vertices, 3) < 0.0f) std::swap(vertices[0], vertices[1]);

    b2PolygonShape shape;
    if (!setPolygonKeepingOrder(shape, vertices, 3)) {
        // A degenerate segment cannot carry a triangle; the piece simply has one fewer.
        releasePieceFixture(piece);
        return;
    }
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = kWallFriction;
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = kWallCategory;
    def.filter.maskBits = kAllCategories;
    def.filter.groupIndex = 0;
    setPhysicsUserData(def, piece);
    mWallBody->CreateFixture(&def);
}

void Tunnel::releasePieceFixture(WallPiece* piece) {
    if (piece == nullptr) return;
    const int before = piece->liveFixtures--;
    if (before <= 1) {
        freePieceQuads(*piece);
        deletePiece(piece);
    }
}

void Tunnel::freePieceQuads(const WallPiece& piece) {
    for (int j = 0; j < piece.quadCount; ++j) {
        const auto index = static_cast<std::size_t>((piece.firstQuad + j) % kAtlasCapacity);
        mQuadOriginals[index] = emptyQuad();
        if (mWallAtlas) mWallAtlas->updateQuad(mQuadOriginals[index], index);
        mQuadSynced[index] = 0;
        mQuadParentY[index] = kFreeQuad;
    }
}

void Tunnel::deletePiece(WallPiece* piece) {
    auto found = std::find_if(mPieces.begin(), mPieces.end(),
                              [piece](const std::unique_ptr<WallPiece>& p) { return p.get() == piece; });
    if (found != mPieces.end()) mPieces.erase(found);
}

void Tunnel::updateTunnel(float dt, const engine::Rect& view) {
    if (mWallBody == nullptr) return;
    if (mOpening) {
        mOpenFactor = std::max(mOpenFactor - kOpenSpeed * dt, 0.0f);
    } else {
        mOpenFactor = std::min(mOpenFactor + kOpenSpeed * dt, 1.0f);
    }

    // The same for every node culled this frame: taken once.
    const engine::AffineTransform worldToTunnel = worldToNodeTransform();
    updateAndCullCoins(dt, view.getMaxY(), worldToTunnel);
    cullDecorations(view.getMaxY(), worldToTunnel);
    updateCoins();

    updateWall(Left, view, mParams.leftMinX, mParams.leftMaxX);
    updateWall(Right, view, mParams.rightMinX, mParams.rightMaxX);
    synchronizeWalls();
    fadeDecorations();
}

void Tunnel::updateWall(int side, const engine::Rect& view, float minX, float maxX) {
    if (mWallBody == nullptr) return;
    const float viewTop = view.getMaxY() * kMetresPerPoint;
    std::vector<b2Fixture*>& destroyList = mDestroyList;
    std::vector<b2Fixture*>& rebuildList = mRebuildList;
    destroyList.clear();
    rebuildList.clear();
    for (b2Fixture* fixture = mWallBody->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        bool allAbove = true;
        for (int i = 0; i < shape->m_count && allAbove; ++i) {
            allAbove = mWallBody->GetWorldPoint(shape->m_vertices[i]).y > viewTop;
        }
        if (allAbove) {
            destroyList.push_back(fixture);
        } else if (mOpening) {
            rebuildList.push_back(fixture);
        }
    }

    for (b2Fixture* fixture : destroyList) {
        releasePieceFixture(physicsUserData<WallPiece>(fixture));
        mWallBody->DestroyFixture(fixture);
    }
    for (b2Fixture* fixture : rebuildList) rebuildOpenFixture(fixture);

    const float bottom = view.getMinY() * kMetresPerPoint;
    const float end = mSideTrack[side].end.y;
    if (bottom < end || std::fabs(bottom - end) < kGrowthMargin) {
        mSideTrack[side].end = createWall(side, mSideTrack[side].end, minX, maxX, kPiecePoints);
    }
}

void Tunnel::rebuildOpenFixture(b2Fixture* fixture) {
    auto* piece = physicsUserData<WallPiece>(fixture);
    if (piece == nullptr) return;
    const auto* old = static_cast<const b2PolygonShape*>(fixture->GetShape());
    const float bound = piece->side == Left ? mParams.leftMinX : mParams.rightMaxX;
    const float keep = mOpenFactor;
    b2Vec2 e0 = old->m_vertices[0];
    b2Vec2 e1 = old->m_vertices[1];
    e0.x = keep * e0.x + (1.0f - keep) * bound;
    e1.x = keep * e1.x + (1.0f - keep) * bound;
    // A triangle the blend leaves where it is (walls that have reached the screen edges) would
    // be replaced by an identical one: keep it, and with it its contacts.
    if (e0 == old->m_vertices[0] && e1 == old->m_vertices[1]) return;
    b2Vec2 vertices[3] = {e0, e1, outerVertex(piece->side, e0, e1, std::min(e0.y, e1.y))};

    b2PolygonShape shape;
    if (!setPolygonKeepingOrder(shape, vertices, 3)) return;
    b2FixtureDef def;
    def.shape = &shape;
    def.friction = fixture->GetFriction();
    def.restitution = 0.0f;
    def.density = 0.0f;
    def.isSensor = false;
    def.filter.categoryBits = fixture->GetFilterData().categoryBits;
    def.filter.maskBits = kAllCategories;
    def.filter.groupIndex = 0;
    setPhysicsUserData(def, piece);
    mWallBody->CreateFixture(&def);
    mWallBody->DestroyFixture(fixture);
}

void Tunnel::synchronizeWalls() {
    const float p = parentY();
    const engine::AffineTransform toParent = nodeToParentTransform();
    const float keep = mOpenFactor;
    // A quad already written with this transform and open factor would come out the same.
    const bool unchanged = mSynchronized && toParent == mSyncedTransform && keep == mSyncedOpenFactor;
    engine::V3F_C4B_T2F_Quad* atlasQuads = mWallAtlas ? mWallAtlas->getQuads() : nullptr;
    const int count = mWallAtlas ? static_cast<int>(mWallAtlas->getTotalQuads()) : kAtlasCapacity;
    for (int i = 0; i < count && i < kAtlasCapacity; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (mQuadParentY[index] == kFreeQuad) continue;
        mQuadParentY[index] = p;
        if (unchanged && mQuadSynced[index]) continue;

        engine::V3F_C4B_T2F_Quad quad = mQuadOriginals[index];
        for (engine::V3F_C4B_T2F* v : {&quad.tl, &quad.bl, &quad.tr, &quad.br}) {
            const engine::Vec2 moved = toParent.apply(engine::Vec2(v->vertices.x, v->vertices.y));
            v->vertices.x = moved.x;
            v->vertices.y = moved.y;
        }
        const float strip = mQuadIsLeft[index] ? kOpenStripWidth : -kOpenStripWidth;
        quad.tr.vertices.x = keep * quad.tr.vertices.x + (1.0f - keep) * (quad.tl.vertices.x + strip);
        quad.br.vertices.x = keep * quad.br.vertices.x + (1.0f - keep) * (quad.bl.vertices.x + strip);
        if (atlasQuads != nullptr) atlasQuads[index] = quad;
        mQuadSynced[index] = 1;
    }
    mSynchronized = true;
    mSyncedTransform = toParent;
    mSyncedOpenFactor = keep;
}

void Tunnel::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, std::uint32_t flags) {
    if (!mWallAtlas) return;
    // The quads were moved into the parent's space by synchronizeWalls, so they are drawn with
    // the parent's transform (the same as the tunnel's own, since the tunnel sits at the origin).
    mWallAtlas->drawQuads(renderer, transform * nodeToParentTransform().inverted());
}

void Tunnel::openTunnel() {
    mOpening = true;
    mParams.minGap = kOpenMinGap;
    AudioManager::getInstance()->playSFX("earthquake");
}

void Tunnel::closeTunnel() {
    mParams = mBaseParams;
    mOpening = false;
}

void Tunnel::clear() {
    if (mWallBody != nullptr) {
        for (b2Fixture* fixture = mWallBody->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
            auto* piece = physicsUserData<WallPiece>(fixture);
            if (piece == nullptr) continue;
            if (piece->liveFixtures-- <= 1) deletePiece(piece);
        }
    }
    mPieces.clear();
    for (const engine::RefPtr<Coin>& coin : mCoins) coin->removeFromScene();
    mCoins.clear();
    mWallBody = nullptr;
    mWorld = nullptr;
}

float Tunnel::getClosestDistanceSqr(int side, const b2Vec2& a, const b2Vec2& b) const {
    float best = kLargestFloat;
    if (mWallBody == nullptr) return best;
    for (b2Fixture* fixture = mWallBody->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext()) {
        const auto* piece = physicsUserData<const WallPiece>(fixture);
        if (piece == nullptr || piece->side != side) continue;
        const auto* shape = static_cast<const b2PolygonShape*>(fixture->GetShape());
        best = std::min(best, dist3D_Segment_to_Segment(a, b, shape->m_vertices[0], shape->m_vertices[1]));
    }
    return best;
}

int Tunnel::getWallFixtureCount() const {
    int count = 0;
    if (mWallBody == nullptr) return count;
    for (const b2Fixture* f = mWallBody->GetFixtureList(); f != nullptr; f = f->GetNext()) ++count;
    return count;
}

int Tunnel::getQuadsInUse() const {
    return static_cast<int>(
        std::count_if(mQuadParentY.begin(), mQuadParentY.end(), [](float y) { return y != kFreeQuad; }));
}

float Tunnel::parentY() const {
    return getParent() != nullptr ? getParent()->getPositionY() : 0.0f;
}

bool Tunnel::isAboveView(const engine::Node* node, float viewTop, const engine::AffineTransform& worldToTunnel) {
    // The node's origin taken up to the world one parent at a time: the same arithmetic as the
    // translation of its node-to-world transform, without building the rest of each product.
    engine::Vec2 world = node->nodeToParentTransform().apply(engine::Vec2(0.0f, 0.0f));
    for (const engine::Node* p = node->getParent(); p != nullptr; p = p->getParent())
        world = p->nodeToParentTransform().apply(world);
    return worldToTunnel.apply(world).y > viewTop;
}
