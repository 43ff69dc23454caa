#pragma once

#include "engine/base/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

class Texture2D;

/// A particle system drawn as textured squares: each particle is a quad of its size, turned
/// by its spin, tinted by its colour (premultiplied, to match the textures), showing the
/// texture rectangle. All particles of a system go out in one draw call. Without a texture
/// nothing is drawn.
class ParticleSystemQuad : public ParticleSystem {
public:
    /// An autoreleased system with room for `numberOfParticles` (see initWithTotalParticles);
    /// null when the count is out of range.
    static ParticleSystemQuad* create(int numberOfParticles);

    /// Shows the whole of `texture` (retained; null for none).
    void setTexture(Texture2D* texture);
    /// Shows `rectInPoints` of `texture` (points of the texture, origin top left, y down).
    void setTextureWithRect(Texture2D* texture, const Rect& rectInPoints);
    Texture2D* getTexture() const { return mTexture.get(); }
    const Rect& getTextureRect() const { return mTextureRect; }

    /// Queues one quad per live particle in world space, all in one batch.
    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;

    ParticleSystemQuad();
    ~ParticleSystemQuad() override;

private:
    RefPtr<Texture2D> mTexture;
    Rect mTextureRect;
    Tex2F mTexMin;
    Tex2F mTexMax;
};

}  // namespace engine
