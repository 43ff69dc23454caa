#pragma once

#include "engine/base/RGBAStateProtocol.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Layer.h"

namespace engine {

/// A layer filled with one colour, drawn with the position-colour program.
///
/// Its size is the window's (design points) unless given. Colours follow the premultiplied
/// convention of sprites: with opacity-modifies-RGB (the default) the vertex colour is
/// colour x opacity / 255 with the opacity in alpha, blended with {GL_ONE,
/// GL_ONE_MINUS_SRC_ALPHA}, so a black layer at opacity o darkens what lies below by o / 255.
/// Switching opacity-modifies-RGB off sends the colour as it is; pair it with a straight-alpha
/// blend function (BlendFunc::alphaNonPremultiplied()).
class LayerColor : public Layer, public RGBAStateProtocol {
public:
    /// A transparent black layer of the window's size.
    static LayerColor* create();
    /// A layer of `color` (its alpha is the opacity) of the window's size.
    static LayerColor* create(const Color4B& color);
    /// A layer of `color` of `width` x `height` points.
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    /// The set-up of create() for an object made with new; false where create() gives null.
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);

    /// Resizes the layer (points).
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    void setContentSize(const Size& size) override;
    void setVertexZ(float z) override;

    /// Blend of the quad (the normal premultiplied blend by default).
    void setBlendFunc(const BlendFunc& blend) { mBlendFunc = blend; }
    const BlendFunc& getBlendFunc() const { return mBlendFunc; }

    /// Draws the quad; a fully transparent layer whose blending cannot change the frame is
    /// skipped.
    void draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) override;

    LayerColor();

protected:
    /// Marks the vertices for rebuilding with the new colour.
    void updateColor() override;

private:
    BlendFunc mBlendFunc = BlendFunc::alphaPremultiplied();
    /// Corners in world points (top left, bottom left, top right, bottom right).
    V3F_C4B mWorldVertices[4];
    bool mVerticesDirty = true;
};

}  // namespace engine
