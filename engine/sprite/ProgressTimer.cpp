// Progress timer.
//
// Every vertex is taken from the sprite's quad by bilinear interpolation at (u, v) in units of
// the picture, which carries positions, texture coordinates (rotated and flipped frames
// included) and colours over exactly, since all three are affine across the quad.
//
// Radial: with alpha = percentage / 100, the sweep covers the angle 2 pi alpha clockwise from
// the upward direction around the midpoint M. The outline runs from the top edge above M
// through the picture's corners whose angle from M is below the sweep, to the point where the
// ray at the sweep angle leaves the picture; consecutive outline points and M form the
// triangles. Reversed, the same is computed for the mirrored picture and mirrored back.
#include "engine/sprite/ProgressTimer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/renderer/Renderer.h"
#include "engine/sprite/QuadGeometry.h"
#include "engine/sprite/Sprite.h"

namespace engine {

namespace {

constexpr float kFullPercentage = 100.0f;
constexpr float kTwoPi = 6.28318530717958647692f;
/// Direction components below this count as zero when a ray is intersected with the edges.
constexpr float kDirectionEpsilon = 1e-6f;

Vec2 clamp01(const Vec2& v) {
    return {std::clamp(v.x, 0.0f, 1.0f), std::clamp(v.y, 0.0f, 1.0f)};
}

/// Angle of `p` seen from `m`, clockwise from straight up, in [0, 2 pi).
float clockwiseAngle(const Vec2& m, const Vec2& p) {
    float angle = std::atan2(p.x - m.x, p.y - m.y);
    if (angle < 0.0f) angle += kTwoPi;
    return angle;
}

/// Where the ray from `m` (inside the unit square) at `angle` (clockwise from up) leaves it.
Vec2 exitPoint(const Vec2& m, float angle) {
    const Vec2 d(std::sin(angle), std::cos(angle));
    float t = std::numeric_limits<float>::max();
    if (d.x > kDirectionEpsilon) t = std::min(t, (1.0f - m.x) / d.x);
    if (d.x < -kDirectionEpsilon) t = std::min(t, -m.x / d.x);
    if (d.y > kDirectionEpsilon) t = std::min(t, (1.0f - m.y) / d.y);
    if (d.y < -kDirectionEpsilon) t = std::min(t, -m.y / d.y);
    return clamp01(m + d * t);
}

Color4B lerp(const Color4B& a, const Color4B& b, float t) {
    auto mix = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(x) + (static_cast<float>(y) - x) * t));
    };
    return {mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createAutoreleasedWith<ProgressTimer>([&](ProgressTimer& timer) { return timer.initWithSprite(sprite); });
}

ProgressTimer::~ProgressTimer() {
    if (mSprite) mSprite->release();
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (!sprite || !Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void ProgressTimer::setPercentage(float percentage) {
    mPercentage = std::clamp(percentage, 0.0f, kFullPercentage);
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    mMidpoint = clamp01(midpoint);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    mBarChangeRate = clamp01(rate);
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (!sprite || sprite == mSprite) return;
    sprite->retain();
    if (mSprite) mSprite->release();
    mSprite = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setColor(const Color3B& color) {
    mSprite->setColor(color);
}

const Color3B& ProgressTimer::getColor() const {
    return mSprite->getColor();
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    mSprite->setOpacity(opacity);
}

std::uint8_t ProgressTimer::getOpacity() const {
    return mSprite->getOpacity();
}

void ProgressTimer::setOpacityModifyRGB(bool modify) {
    mSprite->setOpacityModifyRGB(modify);
}

bool ProgressTimer::isOpacityModifyRGB() const {
    return mSprite->isOpacityModifyRGB();
}

V3F_C4B_T2F ProgressTimer::vertexAt(float u, float v) const {
    const V3F_C4B_T2F_Quad& q = mSprite->getQuad();
    const float wbl = (1.0f - u) * (1.0f - v), wbr = u * (1.0f - v), wtl = (1.0f - u) * v, wtr = u * v;
    V3F_C4B_T2F out;
    out.vertices.x = q.bl.vertices.x * wbl + q.br.vertices.x * wbr + q.tl.vertices.x * wtl + q.tr.vertices.x * wtr;
    out.vertices.y = q.bl.vertices.y * wbl + q.br.vertices.y * wbr + q.tl.vertices.y * wtl + q.tr.vertices.y * wtr;
    out.vertices.z = q.bl.vertices.z;
    out.texCoords.u = q.bl.texCoords.u * wbl + q.br.texCoords.u * wbr + q.tl.texCoords.u * wtl + q.tr.texCoords.u * wtr;
    out.texCoords.v = q.bl.texCoords.v * wbl + q.br.texCoords.v * wbr + q.tl.texCoords.v * wtl + q.tr.texCoords.v * wtr;
    out.colors = lerp(lerp(q.bl.colors, q.br.colors, u), lerp(q.tl.colors, q.tr.colors, u), v);
    return out;
}

void ProgressTimer::buildBar() {
    const float alpha = mPercentage / kFullPercentage;
    const Vec2 mid = mReverseDirection ? Vec2(1.0f - mMidpoint.x, 1.0f - mMidpoint.y) : mMidpoint;
    const float extentX = 1.0f - mBarChangeRate.x + mBarChangeRate.x * alpha;
    const float extentY = 1.0f - mBarChangeRate.y + mBarChangeRate.y * alpha;
    if (extentX <= 0.0f || extentY <= 0.0f) return;
    const float u0 = mid.x - extentX * mid.x, u1 = mid.x + extentX * (1.0f - mid.x);
    const float v0 = mid.y - extentY * mid.y, v1 = mid.y + extentY * (1.0f - mid.y);
    V3F_C4B_T2F_Quad quad;
    quad.bl = vertexAt(u0, v0);
    quad.br = vertexAt(u1, v0);
    quad.tl = vertexAt(u0, v1);
    quad.tr = vertexAt(u1, v1);
    mQuads.push_back(quad);
}

void ProgressTimer::buildRadial() {
    const float alpha = mPercentage / kFullPercentage;
    if (alpha <= 0.0f) return;
    if (alpha >= 1.0f) {
        V3F_C4B_T2F_Quad quad = mSprite->getQuad();
        mQuads.push_back(quad);
        return;
    }
    // In the mirrored picture when reversed; `unmirror` maps the points back.
    const bool mirror = mReverseDirection;
    const Vec2 m(mirror ? 1.0f - mMidpoint.x : mMidpoint.x, mMidpoint.y);
    auto unmirror = [mirror](const Vec2& p) { return mirror ? Vec2(1.0f - p.x, p.y) : p; };
    const float sweep = kTwoPi * alpha;

    Vec2 outline[6];
    int count = 0;
    outline[count++] = Vec2(m.x, 1.0f);
    const Vec2 corners[4] = {{1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}};
    for (const Vec2& corner : corners)
        if (corner != outline[0] && clockwiseAngle(m, corner) < sweep) outline[count++] = corner;
    outline[count++] = exitPoint(m, sweep);

    const Vec2 centre = unmirror(m);
    const V3F_C4B_T2F centreVertex = vertexAt(centre.x, centre.y);
    for (int i = 0; i + 1 < count; ++i) {
        const Vec2 a = unmirror(outline[i]), b = unmirror(outline[i + 1]);
        V3F_C4B_T2F_Quad triangle;
        triangle.tl = centreVertex;
        triangle.bl = vertexAt(a.x, a.y);
        triangle.tr = vertexAt(b.x, b.y);
        triangle.br = triangle.tr;
        mQuads.push_back(triangle);
    }
}

const std::vector<V3F_C4B_T2F_Quad>& ProgressTimer::getQuads() {
    mQuads.clear();
    if (mType == Type::Bar)
        buildBar();
    else
        buildRadial();
    return mQuads;
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t) {
    if (!mSprite->getTexture()) return;
    const std::vector<V3F_C4B_T2F_Quad>& quads = getQuads();
    if (quads.empty()) return;
    V3F_C4B_T2F_Quad* out = renderer.reserveQuads(quads.size(), mSprite->getTexture(), mSprite->getBlendFunc());
    for (std::size_t i = 0; i < quads.size(); ++i) quadgeometry::transformQuad(quads[i], transform, out[i]);
}

}  // namespace engine
