#pragma once

#include <cstdint>

#include "engine/base/RGBAProtocol.h"
#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace enginetest {

/// A node that only stores colour and opacity (the protocol as a second base, as in sprites),
/// standing in for sprites and labels where tests need no texture.
class ColorNode : public engine::Node, public engine::RGBAProtocol {
public:
    /// An autoreleased node of `size` points, white and opaque.
    static ColorNode* create(const engine::Size& size = engine::Size()) {
        auto* node = new ColorNode();
        node->init();
        node->setContentSize(size);
        node->autorelease();
        return node;
    }
    void setColor(const engine::Color3B& color) override { mColor = color; }
    const engine::Color3B& getColor() const override { return mColor; }
    void setOpacity(std::uint8_t opacity) override { mOpacity = opacity; }
    std::uint8_t getOpacity() const override { return mOpacity; }
    void setOpacityModifyRGB(bool modify) override { mModify = modify; }
    bool isOpacityModifyRGB() const override { return mModify; }

private:
    engine::Color3B mColor;
    std::uint8_t mOpacity = 255;
    bool mModify = true;
};

}  // namespace enginetest
