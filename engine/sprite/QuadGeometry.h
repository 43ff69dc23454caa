#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"

namespace engine {

class Texture2D;

/// Small helpers shared by the textured nodes (sprites, nine-slice sprites, progress timers,
/// labels).
namespace quadgeometry {

/// Sets the colour of the four corners.
inline void setColor(V3F_C4B_T2F_Quad& quad, const Color4B& color) {
    quad.tl.colors = quad.bl.colors = quad.tr.colors = quad.br.colors = color;
}

/// Sets the positions of an axis-aligned rectangle (points, y up) at depth `z`.
inline void setPositions(V3F_C4B_T2F_Quad& quad, float x0, float y0, float x1, float y1, float z) {
    quad.bl.vertices = {x0, y0, z};
    quad.br.vertices = {x1, y0, z};
    quad.tl.vertices = {x0, y1, z};
    quad.tr.vertices = {x1, y1, z};
}

/// `out` = the position `in` transformed by `t` (z copied); `out` may be `in`.
inline void transformVertex(const Vertex3F& in, const AffineTransform& t, Vertex3F& out) {
    const float x = in.x, y = in.y, z = in.z;
    out.x = t.a * x + t.c * y + t.tx;
    out.y = t.b * x + t.d * y + t.ty;
    out.z = z;
}

/// `out` = `in` with its four positions transformed by `t` (colours and texture coordinates
/// copied).
inline void transformQuad(const V3F_C4B_T2F_Quad& in, const AffineTransform& t, V3F_C4B_T2F_Quad& out) {
    // The transform is taken into locals first: `out` might overlap it as far as the compiler
    // knows, and would otherwise make it read the transform again after every store.
    const AffineTransform m = t;
    out = in;
    transformVertex(out.tl.vertices, m, out.tl.vertices);
    transformVertex(out.bl.vertices, m, out.bl.vertices);
    transformVertex(out.tr.vertices, m, out.tr.vertices);
    transformVertex(out.br.vertices, m, out.br.vertices);
}

/// Texture coordinates of the corners of `part`, a rectangle in the frame's own points (origin
/// top left, as the image is shown), for a frame covering `frameRect` (points of `texture`,
/// origin top left; `rotated`: stored turned 90 degrees clockwise, see SpriteFrame). On an axis
/// whose wrap mode is GL_REPEAT the coordinates are shifted by whole periods so that they start
/// in [0, 1): the picture is the same and the coordinates stay small enough for low-precision
/// shaders however far a scrolling rectangle has moved.
void setTexCoords(V3F_C4B_T2F_Quad& quad, const Texture2D& texture, const Rect& frameRect, bool rotated,
                  const Rect& part);

/// Swaps the texture coordinates left with right (flipX) and top with bottom (flipY).
void flipTexCoords(V3F_C4B_T2F_Quad& quad, bool flipX, bool flipY);

}  // namespace quadgeometry

}  // namespace engine
