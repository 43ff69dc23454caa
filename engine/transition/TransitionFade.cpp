// Fade transition: with progress p, the cover's opacity is 2p for p < 0.5 and 2(1 - p) after,
// times 255, and the outgoing scene is drawn until the middle, the incoming one from it. The
// cover is one position-colour quad in the scene's own space (its content size is the design
// area), blended as a non-premultiplied colour.
#include "engine/transition/TransitionFade.h"

#include <cmath>

#include "engine/renderer/Renderer.h"

namespace engine {

namespace {
constexpr float kMiddle = 0.5f;
constexpr float kOpaque = 255.0f;
}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return createAutoreleasedWith<TransitionFade>(
        [&](TransitionFade& transition) { return transition.initWithDuration(duration, scene, color); });
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color) {
    if (!TransitionScene::initWithDuration(duration, scene)) return false;
    mColor = color;
    return true;
}

Scene* TransitionFade::getShownScene() const {
    return getProgress() < kMiddle ? getOutScene() : getInScene();
}

std::uint8_t TransitionFade::getCoverOpacity() const {
    const float p = getProgress();
    const float cover = p < kMiddle ? p / kMiddle : (1.0f - p) / kMiddle;
    return static_cast<std::uint8_t>(std::lround(cover * kOpaque));
}

void TransitionFade::drawScenes(Renderer& renderer) {
    if (Scene* shown = getShownScene()) shown->visitAsRoot(renderer);
}

void TransitionFade::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t) {
    const std::uint8_t opacity = getCoverOpacity();
    if (opacity == 0) return;
    const Size& size = getContentSize();
    const Color4B color(mColor.r, mColor.g, mColor.b, opacity);
    V3F_C4B* quad = renderer.reserveColorQuads(1, BlendFunc::alphaNonPremultiplied());
    const Vec2 corners[4] = {Vec2(0.0f, size.height), Vec2(0.0f, 0.0f), Vec2(size.width, size.height),
                             Vec2(size.width, 0.0f)};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = transform.apply(corners[i]);
        quad[i].vertices = Vertex3F{p.x, p.y, 0.0f};
        quad[i].colors = color;
    }
}

}  // namespace engine
