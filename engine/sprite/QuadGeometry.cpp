// Texture coordinates of frame rectangles.
//
// A point (px, py) of the frame as shown (points, origin top left) lies on the texture at
// (x + px, y + py) for an upright frame and at (x + w' - py, y + px) for a frame stored turned
// 90 degrees clockwise, where w' = the frame's height (the width of its area on the sheet).
// Points become pixels through the content scale factor and then texture coordinates through
// the texture's size in pixels.
#include "engine/sprite/QuadGeometry.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"

namespace engine {
namespace quadgeometry {

namespace {

void shiftIntoFirstPeriod(float& a, float& b, float& c, float& d) {
    const float shift = std::floor(std::min(std::min(a, b), std::min(c, d)));
    a -= shift;
    b -= shift;
    c -= shift;
    d -= shift;
}

}  // namespace

void setTexCoords(V3F_C4B_T2F_Quad& quad, const Texture2D& texture, const Rect& frameRect, bool rotated,
                  const Rect& part) {
    const float scale = Director::getInstance()->getContentScaleFactor();
    const float sx = texture.getPixelsWide() > 0 ? scale / static_cast<float>(texture.getPixelsWide()) : 0.0f;
    const float sy = texture.getPixelsHigh() > 0 ? scale / static_cast<float>(texture.getPixelsHigh()) : 0.0f;
    auto at = [&](float px, float py) {
        Tex2F t;
        if (rotated) {
            t.u = (frameRect.origin.x + frameRect.size.height - py) * sx;
            t.v = (frameRect.origin.y + px) * sy;
        } else {
            t.u = (frameRect.origin.x + px) * sx;
            t.v = (frameRect.origin.y + py) * sy;
        }
        return t;
    };
    const float left = part.origin.x, right = part.origin.x + part.size.width;
    const float top = part.origin.y, bottom = part.origin.y + part.size.height;
    quad.tl.texCoords = at(left, top);
    quad.bl.texCoords = at(left, bottom);
    quad.tr.texCoords = at(right, top);
    quad.br.texCoords = at(right, bottom);
    if (texture.getWrapS() == GL_REPEAT)
        shiftIntoFirstPeriod(quad.tl.texCoords.u, quad.bl.texCoords.u, quad.tr.texCoords.u, quad.br.texCoords.u);
    if (texture.getWrapT() == GL_REPEAT)
        shiftIntoFirstPeriod(quad.tl.texCoords.v, quad.bl.texCoords.v, quad.tr.texCoords.v, quad.br.texCoords.v);
}

void flipTexCoords(V3F_C4B_T2F_Quad& quad, bool flipX, bool flipY) {
    if (flipX) {
        std::swap(quad.tl.texCoords, quad.tr.texCoords);
        std::swap(quad.bl.texCoords, quad.br.texCoords);
    }
    if (flipY) {
        std::swap(quad.tl.texCoords, quad.bl.texCoords);
        std::swap(quad.tr.texCoords, quad.br.texCoords);
    }
}

}  // namespace quadgeometry
}  // namespace engine
