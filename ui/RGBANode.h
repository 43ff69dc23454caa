#pragma once

#include <cstdint>

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Node.h"

/// An invisible container that carries a colour and an opacity and hands them to everything
/// inside it, at any depth, so that a whole group can be tinted or faded at once.
class RGBANode : public engine::Node, public engine::RGBAProtocol {
public:
    /// An autoreleased, empty container: white, opaque.
    static RGBANode* node();

    /// Stores `color` and sets it on every node inside that has colour and opacity.
    void setColor(const engine::Color3B& color) override;
    /// The colour last set.
    const engine::Color3B& getColor() const override { return mColor; }
    /// Stores `opacity` (255 opaque) and sets it on every node inside that has colour and opacity.
    void setOpacity(std::uint8_t opacity) override;
    /// The opacity last set.
    std::uint8_t getOpacity() const override { return mOpacity; }
    /// Stores the flag; it does not change what the children receive.
    void setOpacityModifyRGB(bool modify) override { mOpacityModifyRGB = modify; }
    /// The flag last stored (true at creation).
    bool isOpacityModifyRGB() const override { return mOpacityModifyRGB; }

private:
    friend struct engine::Construction;
    RGBANode() = default;
    engine::Color3B mColor = engine::Color3B::white();
    std::uint8_t mOpacity = 255;
    bool mOpacityModifyRGB = true;
};
