#pragma once

#include <cstdint>

#include "engine/base/RGBAProtocol.h"
#include "engine/base/RGBAState.h"

namespace engine {

/// The colour-and-opacity protocol over a stored RGBAState, for nodes whose vertices carry the
/// colour: each setter stores its value and then calls updateColor(), where the node recolours
/// its vertices (or marks them for rebuilding).
class RGBAStateProtocol : public RGBAProtocol {
public:
    void setColor(const Color3B& color) override {
        mRGBA.color = color;
        updateColor();
    }
    const Color3B& getColor() const override { return mRGBA.color; }
    void setOpacity(std::uint8_t opacity) override {
        mRGBA.opacity = opacity;
        updateColor();
    }
    std::uint8_t getOpacity() const override { return mRGBA.opacity; }
    void setOpacityModifyRGB(bool modify) override {
        mRGBA.opacityModifyRGB = modify;
        updateColor();
    }
    bool isOpacityModifyRGB() const override { return mRGBA.opacityModifyRGB; }

protected:
    RGBAStateProtocol() = default;
    /// Starts from `initial` instead of white and opaque.
    explicit RGBAStateProtocol(const RGBAState& initial) : mRGBA(initial) {}

    /// Called after every change through the setters: bring the vertex colours in line with
    /// mRGBA.vertexColor().
    virtual void updateColor() = 0;

    RGBAState mRGBA;
};

}  // namespace engine
