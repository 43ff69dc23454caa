#pragma once

// The floor of sprite preparation: a hand-written loop over plain arrays that computes the
// world quads of moving sprites (the same arithmetic as the engine's node-to-parent transform,
// the parent's transform and the corner transform; like a node, a record keeps its rotation's
// cosine and sine, since the sprites move without turning) and writes them straight into a vertex
// buffer. The render benchmark compares the engine's sprites with it, the screens benchmark each
// screen's frame with it for the same number of quads.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"

namespace bench {

/// What one sprite looks like and where it starts.
struct SpritePlacement {
    engine::Vec2 position;
    float rotation, scaleX, scaleY;
    int frame;
};

/// `count` sprites scattered over a `width` x `height` view, turned and scaled at random, with a
/// frame out of `frames`; the same sequence for the same seed.
inline std::vector<SpritePlacement> scatterSprites(int count, float width, float height, int frames,
                                                   std::uint32_t seed = 12345) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> x(0.0f, width), y(0.0f, height), angle(0.0f, 360.0f), scale(0.5f, 1.5f);
    std::uniform_int_distribution<int> frame(0, frames - 1);
    std::vector<SpritePlacement> placements;
    placements.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        placements.push_back({{x(random), y(random)}, angle(random), scale(random), scale(random), frame(random)});
    return placements;
}

/// Every sprite's offset in frame `frame`: alternating half-point steps, so each frame differs.
inline engine::Vec2 offsetForFrame(std::int64_t frame) {
    return (frame & 1) ? engine::Vec2(0.5f, -0.5f) : engine::Vec2();
}

class RenderFloor {
public:
    /// One sprite of the floor: its placement, its anchor in points and its quad in its own space.
    void add(const SpritePlacement& placement, const engine::Vec2& anchorInPoints,
             const engine::V3F_C4B_T2F_Quad& local) {
        constexpr float kDegreesToRadians = 0.017453292519943295f;
        const float radians = -placement.rotation * kDegreesToRadians;
        mStart.push_back(placement.position);
        mSprites.push_back({placement.position, std::cos(radians), std::sin(radians), placement.scaleX,
                            placement.scaleY, anchorInPoints, local});
        mOut.resize(mSprites.size());
    }
    /// `count` sprites of `placements` (reused from the start when there are fewer) with a
    /// 16 x 16 quad anchored at its centre.
    void addSquares(const std::vector<SpritePlacement>& placements, std::size_t count) {
        for (std::size_t i = 0; i < count && !placements.empty(); ++i) {
            engine::V3F_C4B_T2F_Quad quad;
            const float size = 16.0f;
            quad.bl.vertices = {0.0f, 0.0f, 0.0f};
            quad.br.vertices = {size, 0.0f, 0.0f};
            quad.tl.vertices = {0.0f, size, 0.0f};
            quad.tr.vertices = {size, size, 0.0f};
            add(placements[i % placements.size()], engine::Vec2(size * 0.5f, size * 0.5f), quad);
        }
    }
    std::size_t size() const { return mSprites.size(); }

    /// One frame: every sprite moves by offsetForFrame(frame), its transform is rebuilt and its
    /// quad written.
    void prepareFrame(std::int64_t frame) {
        const engine::Vec2 offset = offsetForFrame(frame);
        const engine::AffineTransform parent = engine::AffineTransform::identity();
        engine::V3F_C4B_T2F_Quad* out = mOut.data();
        for (std::size_t i = 0; i < mSprites.size(); ++i) {
            Sprite& s = mSprites[i];
            s.position = mStart[i] + offset;
            const float c = s.cos, sn = s.sin;
            engine::AffineTransform local;
            local.a = c * s.scaleX;
            local.b = sn * s.scaleX;
            local.c = -sn * s.scaleY;
            local.d = c * s.scaleY;
            local.tx = s.position.x - (local.a * s.anchorInPoints.x + local.c * s.anchorInPoints.y);
            local.ty = s.position.y - (local.b * s.anchorInPoints.x + local.d * s.anchorInPoints.y);
            const engine::AffineTransform t = parent * local;
            engine::V3F_C4B_T2F_Quad& q = out[i];
            q = s.local;
            for (engine::V3F_C4B_T2F* v : {&q.tl, &q.bl, &q.tr, &q.br}) {
                const float x = v->vertices.x, y = v->vertices.y;
                v->vertices.x = t.a * x + t.c * y + t.tx;
                v->vertices.y = t.b * x + t.d * y + t.ty;
            }
        }
    }
    /// The quads of the last frame.
    const std::vector<engine::V3F_C4B_T2F_Quad>& quads() const { return mOut; }

private:
    struct Sprite {
        engine::Vec2 position;
        float cos, sin, scaleX, scaleY;
        engine::Vec2 anchorInPoints;
        engine::V3F_C4B_T2F_Quad local;
    };
    std::vector<engine::Vec2> mStart;
    std::vector<Sprite> mSprites;
    std::vector<engine::V3F_C4B_T2F_Quad> mOut;
};

}  // namespace bench
