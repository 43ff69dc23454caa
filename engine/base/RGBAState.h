#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

/// What the colour-and-opacity protocol stores: a tint, an opacity (255 opaque) and whether the
/// opacity is also multiplied into the colour channels.
struct RGBAState {
    Color3B color = Color3B::white();
    std::uint8_t opacity = 255;
    bool opacityModifyRGB = true;

    /// The colour a vertex carries: with opacityModifyRGB (premultiplied alpha, the engine's
    /// convention) the colour channels are scaled by opacity / 255, rounded; alpha is the opacity.
    constexpr Color4B vertexColor() const {
        if (!opacityModifyRGB) return {color.r, color.g, color.b, opacity};
        return {scaled(color.r), scaled(color.g), scaled(color.b), opacity};
    }

private:
    constexpr std::uint8_t scaled(std::uint8_t channel) const {
        return static_cast<std::uint8_t>((static_cast<unsigned>(channel) * opacity + 127u) / 255u);
    }
};

}  // namespace engine
