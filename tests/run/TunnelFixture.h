#pragma once

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

#include "engine/renderer/Texture2D.h"
#include "engine/renderer/TextureAtlas.h"
#include "foundation/Units.h"
#include "run/PhysicsUtils.h"
#include "run/Tunnel.h"
#include "tests/pickups/PickupsFixture.h"

/// One wall segment as stored in a triangle: upper and lower end (metres, wall-body frame).
struct WallSegment {
    b2Vec2 upper;
    b2Vec2 lower;
    const WallPiece* piece;
    b2Fixture* fixture;
};

/// A real tunnel in a real Box2D world, inside the running world node of GameSceneFixture.
class TunnelFixture : public GameSceneFixture {
protected:
    void TearDown() override {
        if (mTunnel) {
            mTunnel->clear();
            mTunnel->removeFromParentAndCleanup(true);
            mTunnel.reset();
        }
        GameSceneFixture::TearDown();
        mWorld.reset();
    }

    /// A new tunnel (the previous one cleared) built after seeding the random source.
    Tunnel* makeTunnel(long seed) {
        if (mTunnel) {
            mTunnel->clear();
            mTunnel->removeFromParentAndCleanup(true);
            mTunnel.reset();
        }
        mWorld = std::make_unique<b2World>(b2Vec2(0.0f, -10.0f));
        srand48(seed);
        mTunnel = Tunnel::create(mWorld.get());
        EXPECT_NE(mTunnel.get(), nullptr);
        mWorldNode->addChild(mTunnel.get(), 1);
        return mTunnel.get();
    }

    /// A view (world-node points) from `bottom` up to `top`, metres.
    static engine::Rect viewBetween(float bottomMetres, float topMetres) {
        return {0.0f, bottomMetres * kPointsPerMetre, static_cast<float>(kWidth),
                (topMetres - bottomMetres) * kPointsPerMetre};
    }
    /// The view the run controller passes when the bottom of the screen is at `bottom` (metres).
    static engine::Rect gameView(float bottomMetres) {
        return {0.0f, bottomMetres * kPointsPerMetre, static_cast<float>(kWidth), 1.5f * kHeight + 60.0f};
    }

    /// Grows both walls (nothing destroyed) until they reach `depth` metres below the surface.
    void growTo(float depth) {
        const engine::Rect view = viewBetween(-depth, 1000.0f);
        for (int i = 0; i < 100; ++i) {
            const TunnelParams& p = mTunnel->getParams();
            mTunnel->updateWall(Tunnel::Left, view, p.leftMinX, p.leftMaxX);
            mTunnel->updateWall(Tunnel::Right, view, p.rightMinX, p.rightMaxX);
            if (mTunnel->getSideTrack(Tunnel::Left).end.y < -depth - Tunnel::kGrowthMargin &&
                mTunnel->getSideTrack(Tunnel::Right).end.y < -depth - Tunnel::kGrowthMargin) {
                return;
            }
        }
        ADD_FAILURE() << "the walls did not grow to " << depth << " m";
    }

    /// Every wall segment of `side`, from the top down.
    std::vector<WallSegment> segments(int side) const {
        std::vector<WallSegment> result;
        for (b2Fixture* f = mTunnel->getWallBody()->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            const auto* piece = physicsUserData<const WallPiece>(f);
            if (piece == nullptr || piece->side != side) continue;
            const auto* shape = static_cast<const b2PolygonShape*>(f->GetShape());
            b2Vec2 a = shape->m_vertices[0], b = shape->m_vertices[1];
            if (a.y < b.y) std::swap(a, b);
            result.push_back({a, b, piece, f});
        }
        std::sort(result.begin(), result.end(),
                  [](const WallSegment& x, const WallSegment& y) { return x.upper.y > y.upper.y; });
        return result;
    }
    /// The wall of `side` as a polyline from the top down (segments checked to join up).
    std::vector<b2Vec2> polyline(int side) const {
        std::vector<WallSegment> s = segments(side);
        std::vector<b2Vec2> points;
        for (std::size_t i = 0; i < s.size(); ++i) {
            if (i == 0) points.push_back(s[i].upper);
            EXPECT_TRUE(i == 0 || (s[i].upper.x == points.back().x && s[i].upper.y == points.back().y))
                << "segment " << i << " does not start where the previous one ended";
            points.push_back(s[i].lower);
        }
        return points;
    }

    std::unique_ptr<b2World> mWorld;
    engine::RefPtr<Tunnel> mTunnel;
};
