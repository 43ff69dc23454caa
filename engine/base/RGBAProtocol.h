#pragma once

#include <cstdint>

#include "engine/base/Types.h"

namespace engine {

/// The colour-and-opacity protocol: nodes that can be tinted and faded implement it, and code
/// finds it with dynamic_cast<RGBAProtocol*>. Colours are tints multiplied into the node's
/// pixels (white leaves them as they are); opacity 255 is opaque.
class RGBAProtocol {
public:
    virtual ~RGBAProtocol() = default;
    /// The tint multiplied into the node's pixels (white leaves them as they are).
    virtual void setColor(const Color3B& color) = 0;
    virtual const Color3B& getColor() const = 0;
    /// The opacity, 0 (invisible) to 255 (opaque).
    virtual void setOpacity(std::uint8_t opacity) = 0;
    virtual std::uint8_t getOpacity() const = 0;
    /// Whether the opacity is also multiplied into the colour channels (the premultiplied-alpha
    /// convention of the engine's textures).
    virtual void setOpacityModifyRGB(bool modify) = 0;
    virtual bool isOpacityModifyRGB() const = 0;
};

}  // namespace engine
