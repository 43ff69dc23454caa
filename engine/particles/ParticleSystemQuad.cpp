// Drawing of a particle system.
//
// The particles are simulated in their reference space; each frame their squares are built
// there (centred on the particle, turned clockwise by its spin) and taken to world space with
// one transform: the world transform of this visit for grouped particles, the parent's for
// relative ones (this visit's transform with the emitter's own part taken off), none for free
// ones. They are written straight into the renderer's batch, one draw call for all.
#include "engine/particles/ParticleSystemQuad.h"

#include <algorithm>
#include <cmath>

#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::min(1.0f, std::max(0.0f, channel)) * 255.0f));
}

void setVertex(V3F_C4B_T2F& vertex, const AffineTransform& toWorld, const Vec2& p, float z, const Color4B& color,
               float u, float v) {
    const Vec2 world = toWorld.apply(p);
    vertex.vertices = {world.x, world.y, z};
    vertex.colors = color;
    vertex.texCoords = {u, v};
}

}  // namespace

ParticleSystemQuad::ParticleSystemQuad() = default;

ParticleSystemQuad::~ParticleSystemQuad() = default;

ParticleSystemQuad* ParticleSystemQuad::create(int numberOfParticles) {
    return createAutoreleasedWith<ParticleSystemQuad>(
        [&](ParticleSystemQuad& system) { return system.initWithTotalParticles(numberOfParticles); });
}

void ParticleSystemQuad::setTexture(Texture2D* texture) {
    setTextureWithRect(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void ParticleSystemQuad::setTextureWithRect(Texture2D* texture, const Rect& rectInPoints) {
    mTexture = texture;
    mTextureRect = rectInPoints;
    if (!texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        mTexMin = mTexMax = Tex2F();
        return;
    }
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float w = static_cast<float>(texture->getPixelsWide());
    const float h = static_cast<float>(texture->getPixelsHigh());
    mTexMin = {rectInPoints.getMinX() * scale / w, rectInPoints.getMinY() * scale / h};
    mTexMax = {rectInPoints.getMaxX() * scale / w, rectInPoints.getMaxY() * scale / h};
}

void ParticleSystemQuad::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t) {
    if (!mTexture || mParticleCount == 0) return;
    AffineTransform toWorld = AffineTransform::identity();
    if (mPositionType == PositionType::Grouped) toWorld = transform;
    if (mPositionType == PositionType::Relative) toWorld = transform * parentToNodeTransform();

    V3F_C4B_T2F_Quad* quads = renderer.reserveQuads(mParticleCount, mTexture.get(), mBlendFunc);
    for (std::size_t i = 0; i < mParticleCount; ++i) {
        const Particle& p = mParticles[i];
        const float alpha = std::min(1.0f, std::max(0.0f, p.color.a));
        const Color4B color(toByte(p.color.r * alpha), toByte(p.color.g * alpha), toByte(p.color.b * alpha),
                            toByte(alpha));
        const float half = p.size * 0.5f;
        // Corner offsets from the centre, turned clockwise by the spin.
        Vec2 right(half, 0.0f);
        Vec2 up(0.0f, half);
        if (p.rotation != 0.0f) {
            const float radians = -p.rotation * kDegreesToRadians;
            right = right.rotated(radians);
            up = up.rotated(radians);
        }
        V3F_C4B_T2F_Quad& q = quads[i];
        setVertex(q.tl, toWorld, p.position - right + up, mVertexZ, color, mTexMin.u, mTexMin.v);
        setVertex(q.bl, toWorld, p.position - right - up, mVertexZ, color, mTexMin.u, mTexMax.v);
        setVertex(q.tr, toWorld, p.position + right + up, mVertexZ, color, mTexMax.u, mTexMin.v);
        setVertex(q.br, toWorld, p.position + right - up, mVertexZ, color, mTexMax.u, mTexMax.v);
    }
}

}  // namespace engine
