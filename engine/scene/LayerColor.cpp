// Colour layer: one quad of the position-colour format. The world corners are kept and rebuilt
// only when the layer moved, was resized or changed colour. A quad of colour (0, 0, 0, 0) under
// a blend whose source factor is one and whose destination factor keeps the frame is skipped:
// fading layers spend much of their time fully transparent.
#include "engine/scene/LayerColor.h"

#include <GLES2/gl2.h>

#include "engine/scene/Director.h"
#include "engine/sprite/QuadGeometry.h"

namespace engine {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    return createAutoreleasedWith<LayerColor>([&](LayerColor& layer) { return layer.initWithColor(color); });
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(
        [&](LayerColor& layer) { return layer.initWithColor(color, width, height); });
}

LayerColor::LayerColor() : RGBAStateProtocol(RGBAState{Color3B::black(), 0, true}) {}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    mRGBA.color = Color3B(color.r, color.g, color.b);
    mRGBA.opacity = color.a;
    mBlendFunc = BlendFunc::alphaPremultiplied();
    setContentSize(Size(width, height));
    mVerticesDirty = true;
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size(width, mContentSize.height));
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size(mContentSize.width, height));
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size(width, height));
}

void LayerColor::setContentSize(const Size& size) {
    Layer::setContentSize(size);
    mVerticesDirty = true;
}

void LayerColor::setVertexZ(float z) {
    Layer::setVertexZ(z);
    mVerticesDirty = true;
}

void LayerColor::updateColor() {
    mVerticesDirty = true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& transform, std::uint32_t flags) {
    const Color4B color = mRGBA.vertexColor();
    if (color == Color4B(0, 0, 0, 0) && mBlendFunc.src == GL_ONE &&
        (mBlendFunc.dst == GL_ONE_MINUS_SRC_ALPHA || mBlendFunc.dst == GL_ONE))
        return;
    if (mVerticesDirty || (flags & kVisitTransformDirty)) {
        const float w = mContentSize.width, h = mContentSize.height;
        const Vertex3F local[4] = {{0.0f, h, mVertexZ}, {0.0f, 0.0f, mVertexZ}, {w, h, mVertexZ}, {w, 0.0f, mVertexZ}};
        for (int i = 0; i < 4; ++i) {
            quadgeometry::transformVertex(local[i], transform, mWorldVertices[i].vertices);
            mWorldVertices[i].colors = color;
        }
        mVerticesDirty = false;
    }
    V3F_C4B* out = renderer.reserveColorQuads(1, mBlendFunc);
    for (int i = 0; i < 4; ++i) out[i] = mWorldVertices[i];
}

}  // namespace engine
