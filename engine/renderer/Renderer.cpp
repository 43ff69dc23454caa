// Quad batching.
//
// Pending quads live in a CPU vector that only grows; `mQuadCount` says how many are in use.
// A batch is (kind, texture, blend); asking for quads of another batch flushes the current
// one. Every flush is one glDrawElements over a shared index buffer (two triangles a quad),
// split only past kMaxQuadsPerDraw.
#include "engine/renderer/Renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>

#include "engine/platform/GLView.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/Texture2D.h"

namespace engine {

namespace {

constexpr std::size_t kVerticesPerQuad = 4;
constexpr std::size_t kIndicesPerQuad = 6;
/// Vertex z is mapped from [-kDepthRange, kDepthRange] onto clip space.
constexpr float kDepthRange = 1024.0f;

}  // namespace

Renderer::Renderer() {
    std::fill(std::begin(mProjection), std::end(mProjection), 0.0f);
    mProjection[0] = mProjection[5] = mProjection[10] = mProjection[15] = 1.0f;
}

Renderer::~Renderer() = default;

// Does nothing once it has succeeded. When the shaders fail to build, releaseGL() puts the
// renderer back to not ready, so a later call starts from the beginning.
bool Renderer::initGL() {
    if (mGLReady) return true;
    GLuint buffers[2] = {0, 0};
    glGenBuffers(2, buffers);
    mVertexBuffer = buffers[0];
    mIndexBuffer = buffers[1];
    std::vector<GLushort> indices(kMaxQuadsPerDraw * kIndicesPerQuad);
    for (std::size_t i = 0; i < kMaxQuadsPerDraw; ++i) {
        // The last quad, i = 16383, has base 65532 and its corners end at 65535, the highest
        // 16-bit index. kMaxQuadsPerDraw cannot grow without a wider index type.
        const auto base = static_cast<GLushort>(i * kVerticesPerQuad);
        // Corners: 0 top left, 1 bottom left, 2 top right, 3 bottom right.
        GLushort* quad = &indices[i * kIndicesPerQuad];
        // The triangles share the edge between corners 1 and 2 and wind the same way. Quad 1, with
        // base 4, becomes 4, 5, 6 and 7, 6, 5.
        quad[0] = base;
        quad[1] = static_cast<GLushort>(base + 1);
        quad[2] = static_cast<GLushort>(base + 2);
        quad[3] = static_cast<GLushort>(base + 3);
        quad[4] = static_cast<GLushort>(base + 2);
        quad[5] = static_cast<GLushort>(base + 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    mGLReady = true;
    // Has to come before the shaders are built, because build() makes its program current through
    // the cached state.
    glstate::invalidate();
    if (!ShaderCache::getInstance().programForKey(ShaderCache::kPositionTextureColor) &&
        !ShaderCache::getInstance().loadDefaultShaders()) {
        releaseGL();
        return false;
    }
    // With no depth test, later quads cover earlier ones, so the order of submission decides what
    // is on top.
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    return true;
}

// Only zeroes the buffer names: with the context gone there is nothing left to delete. Pending
// quads are dropped, but the CPU vectors keep their size for reuse.
void Renderer::releaseGL() {
    mGLReady = false;
    mVertexBuffer = mIndexBuffer = 0;
    mKind = Kind::None;
    mQuadCount = 0;
    mColorQuadCount = 0;
}

void Renderer::beginFrame(const Size& size) {
    mFrameSize = size;
    // Orthographic projection of [0, w] x [0, h] (z in [-kDepthRange, kDepthRange]) onto clip space.
    std::fill(std::begin(mProjection), std::end(mProjection), 0.0f);
    // For a width of 480, x = 240 gives 240 * 2/480 - 1 = 0, the centre, and x = 480 gives 1, the
    // right edge. An empty size falls back to a scale of 1 instead of dividing by zero.
    mProjection[0] = size.width > 0 ? 2.0f / size.width : 1.0f;
    mProjection[5] = size.height > 0 ? 2.0f / size.height : 1.0f;
    mProjection[10] = -1.0f / kDepthRange;
    mProjection[12] = -1.0f;
    mProjection[13] = -1.0f;
    mProjection[15] = 1.0f;
    // Quads left over from a frame that was not ended are discarded, not drawn into the new one.
    mKind = Kind::None;
    mQuadCount = 0;
    mColorQuadCount = 0;
}

// Goes straight to GL without a flush, so quads already pending are drawn later, over the cleared
// colour. GL limits the clear to the scissor rectangle while one is enabled.
void Renderer::clear(float r, float g, float b, float a) {
    if (!isRasterizing()) return;
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Renderer::switchBatch(Kind kind, Texture2D* texture, const BlendFunc& blend) {
    if (mKind == kind && mTexture == texture && mBlend == blend) return;
    // Must run before the fields change, since flush() draws with the old texture and blend. It
    // also resets mKind to None, so the first request after a flush starts a new batch even with
    // the same texture.
    flush();
    mKind = kind;
    mTexture = texture;
    mBlend = blend;
}

void Renderer::growQuads(std::size_t count) {
    mQuads.resize(std::max(mQuads.size() * 2, mQuadCount + count));
}

V3F_C4B* Renderer::reserveColorQuads(std::size_t count, const BlendFunc& blend) {
    switchBatch(Kind::Colored, nullptr, blend);
    // This vector is sized in vertices, while the count is in quads: with 3 quads pending and 2
    // more wanted, it needs 20 vertices and the new ones start at vertex 12.
    const std::size_t needed = (mColorQuadCount + count) * kVerticesPerQuad;
    if (needed > mColorVertices.size()) mColorVertices.resize(std::max(mColorVertices.size() * 2, needed));
    V3F_C4B* out = mColorVertices.data() + mColorQuadCount * kVerticesPerQuad;
    mColorQuadCount += count;
    return out;
}

void Renderer::drawTextured(const V3F_C4B_T2F_Quad* quads, std::size_t count, Texture2D* texture,
                            const BlendFunc& blend, const float* mvp) {
    // Splits long runs: 40000 quads go out as 16384, 16384 and 7232, in three draw calls. The
    // counters are raised before the rasterizing check, so headless runs report the same numbers.
    for (std::size_t first = 0; first < count; first += kMaxQuadsPerDraw) {
        const std::size_t n = std::min(kMaxQuadsPerDraw, count - first);
        ++mDrawCalls;
        mQuadsDrawn += n;
        if (!isRasterizing()) continue;
        GLProgram* program = ShaderCache::getInstance().programForKey(ShaderCache::kPositionTextureColor);
        program->use();
        program->setMVPMatrix(mvp);
        glstate::bindTexture2D(texture ? texture->getName() : 0);
        glstate::blendFunc(blend.src, blend.dst);
        glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
        // Respecifying the whole buffer lets the driver hand out new storage instead of waiting
        // for an earlier draw that still reads the old one.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(V3F_C4B_T2F_Quad)), quads + first,
                     GL_STREAM_DRAW);
        glEnableVertexAttribArray(GLProgram::kPosition);
        glEnableVertexAttribArray(GLProgram::kColor);
        glEnableVertexAttribArray(GLProgram::kTexCoord);
        constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
        // With a vertex buffer bound, the pointer arguments are byte offsets into it. The stride
        // is one vertex, so a quad must be four packed vertices in the corner order of the index
        // buffer. Colour bytes are normalised: 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, vertices)));
        glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, colors)));
        glVertexAttribPointer(GLProgram::kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(V3F_C4B_T2F, texCoords)));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
    }
}

// At most one of the two stores holds pending quads, because switchBatch() flushes between kinds.
// Both counts and the kind are reset even when nothing was drawn.
void Renderer::flush() {
    if (mKind == Kind::Textured && mQuadCount > 0) {
        drawTextured(mQuads.data(), mQuadCount, mTexture, mBlend, mProjection);
    } else if (mKind == Kind::Colored && mColorQuadCount > 0) {
        for (std::size_t first = 0; first < mColorQuadCount; first += kMaxQuadsPerDraw) {
            const std::size_t n = std::min(kMaxQuadsPerDraw, mColorQuadCount - first);
            ++mDrawCalls;
            mQuadsDrawn += n;
            if (!isRasterizing()) continue;
            GLProgram* program = ShaderCache::getInstance().programForKey(ShaderCache::kPositionColor);
            program->use();
            program->setMVPMatrix(mProjection);
            glstate::blendFunc(mBlend.src, mBlend.dst);
            glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * kVerticesPerQuad * sizeof(V3F_C4B)),
                         mColorVertices.data() + first * kVerticesPerQuad, GL_STREAM_DRAW);
            glEnableVertexAttribArray(GLProgram::kPosition);
            glEnableVertexAttribArray(GLProgram::kColor);
            // These vertices have no texture coordinates; an array left enabled by a textured draw
            // would still be read through its old pointer. drawTextured() enables it again.
            glDisableVertexAttribArray(GLProgram::kTexCoord);
            constexpr GLsizei stride = sizeof(V3F_C4B);
            glVertexAttribPointer(GLProgram::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(offsetof(V3F_C4B, vertices)));
            glVertexAttribPointer(GLProgram::kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                                  reinterpret_cast<const void*>(offsetof(V3F_C4B, colors)));
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * kIndicesPerQuad), GL_UNSIGNED_SHORT, nullptr);
        }
    }
    mQuadCount = 0;
    mColorQuadCount = 0;
    mKind = Kind::None;
}

void Renderer::drawQuadsNow(const V3F_C4B_T2F_Quad* quads, std::size_t count, Texture2D* texture,
                            const BlendFunc& blend, const AffineTransform& modelView) {
    flush();
    if (count == 0) return;
    // The matrix only matters to GL; a frame prepared without rasterizing just counts the call.
    float mvp[16] = {};
    if (isRasterizing()) computeMVP(modelView, mvp);
    drawTextured(quads, count, texture, blend, mvp);
}

void Renderer::computeMVP(const AffineTransform& mv, float out[16]) const {
    // The model-view as a 4x4 column-major matrix, then projection * model-view.
    const float model[16] = {mv.a, mv.b, 0, 0, mv.c, mv.d, 0, 0, 0, 0, 1, 0, mv.tx, mv.ty, 0, 1};
    // Element (row, col) is at col * 4 + row. With a design width of 480 and tx = 240, out[12] is
    // 2/480 * 240 - 1 = 0, so the node's origin lands in the centre.
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += mProjection[k * 4 + row] * model[col * 4 + k];
            out[col * 4 + row] = sum;
        }
    }
}

void Renderer::setScissor(const Rect& rect) {
    // Pending quads were added under the previous scissor state and have to be drawn with it. The
    // flush also runs without a view or GL, which keeps the draw call count the same.
    flush();
    if (isRasterizing() && mView) mView->setScissorInPoints(rect);
}

void Renderer::disableScissor() {
    flush();
    if (isRasterizing() && mView) mView->disableScissor();
}

}  // namespace engine
