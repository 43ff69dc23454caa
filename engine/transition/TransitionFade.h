#pragma once

#include <cstdint>

#include "engine/base/Types.h"
#include "engine/transition/TransitionScene.h"

namespace engine {

/// A transition through a colour: in the first half the outgoing scene fades into the colour,
/// in the second half the incoming scene appears out of it. The colour is a full-screen quad
/// drawn over the scene being shown, its opacity rising from 0 to 255 and falling back to 0.
class TransitionFade : public TransitionScene {
public:
    /// An autoreleased fade to `scene` over `duration` seconds through `color` (black by
    /// default); null without a scene or when `scene` is already running.
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    /// The set-up of create() for an object made with new; false where create() gives null.
    bool initWithDuration(float duration, Scene* scene, const Color3B& color);

    /// The colour faded through.
    const Color3B& getColor() const { return mColor; }
    /// The scene shown now: the outgoing one in the first half, the incoming one after.
    Scene* getShownScene() const;
    /// Opacity of the colour cover now (0 transparent, 255 opaque).
    std::uint8_t getCoverOpacity() const;

    /// Draws the colour cover over the whole transition scene.
    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;

    TransitionFade() = default;

protected:
    void drawScenes(Renderer& renderer) override;

private:
    Color3B mColor;
};

}  // namespace engine
