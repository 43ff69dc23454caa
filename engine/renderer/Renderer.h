#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Types.h"

namespace engine {

class GLProgram;
class GLView;
class Texture2D;

/// One vertex of the position-colour format (colour layers).
struct V3F_C4B {
    Vertex3F vertices;
    Color4B colors;
};

/// Collects the quads of a frame and sends them to GL in as few draw calls as possible.
///
/// Nodes hand over quads whose positions are already in world points; consecutive quads with
/// the same texture, shader program and blend function go out in one draw call. Anything that
/// must draw by itself (a texture atlas, a scissor change) calls `flush` first. With rasterizing
/// switched off the renderer still prepares every vertex but issues no GL call, which is how
/// headless runs simulate far faster than real time; draw calls are counted either way.
class Renderer {
public:
    /// The most quads one draw call takes (16-bit indices).
    static constexpr std::size_t kMaxQuadsPerDraw = 16384;

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Creates the GL buffers and default shaders; needs a current GL context.
    [[nodiscard]] bool initGL();
    /// Drops GL objects (the context is gone); initGL may be called again.
    void releaseGL();
    /// True once initGL succeeded.
    bool isGLReady() const { return mGLReady; }

    /// The view that scissor rectangles are converted with (not owned).
    void setView(GLView* view) { mView = view; }

    /// With false, frames are prepared but nothing reaches GL.
    void setRasterize(bool rasterize) { mRasterize = rasterize; }
    bool isRasterizing() const { return mRasterize && mGLReady; }

    /// Starts a frame over a design area of `size` points (orthographic projection).
    void beginFrame(const Size& size);
    /// Sends what is pending.
    void endFrame() { flush(); }
    /// Clears the colour buffer to (r, g, b, a) in [0, 1].
    void clear(float r, float g, float b, float a);

    /// Room for `count` textured quads drawn with `texture` and `blend` (world points). The
    /// pointer is valid until the next call into the renderer.
    V3F_C4B_T2F_Quad* reserveQuads(std::size_t count, Texture2D* texture, const BlendFunc& blend) {
        // Inline for the common case of a quad that joins the current batch and fits.
        if (mKind != Kind::Textured || mTexture != texture || !(mBlend == blend))
            switchBatch(Kind::Textured, texture, blend);
        if (mQuadCount + count > mQuads.size()) growQuads(count);
        V3F_C4B_T2F_Quad* out = mQuads.data() + mQuadCount;
        mQuadCount += count;
        return out;
    }
    void addQuad(const V3F_C4B_T2F_Quad& quad, Texture2D* texture, const BlendFunc& blend) {
        *reserveQuads(1, texture, blend) = quad;
    }
    /// Room for `count` untextured quads (4 vertices each: top left, bottom left, top right,
    /// bottom right) drawn with the position-colour program.
    V3F_C4B* reserveColorQuads(std::size_t count, const BlendFunc& blend);
    /// Draws `count` quads at once with `modelView` (their positions are in that node's space),
    /// after flushing what is pending; one draw call.
    void drawQuadsNow(const V3F_C4B_T2F_Quad* quads, std::size_t count, Texture2D* texture, const BlendFunc& blend,
                      const AffineTransform& modelView);
    /// Sends the pending quads.
    void flush();

    /// Scissor test in points (flushes first); `disableScissor` switches it off.
    void setScissor(const Rect& rect);
    void disableScissor();

    /// projection * modelView as a column-major 4x4 matrix.
    void computeMVP(const AffineTransform& modelView, float out[16]) const;

    /// Draw calls and quads since the last reset (counted also when not rasterizing).
    unsigned getDrawCalls() const { return mDrawCalls; }
    std::size_t getQuadsDrawn() const { return mQuadsDrawn; }
    void resetCounters() {
        mDrawCalls = 0;
        mQuadsDrawn = 0;
    }

private:
    enum class Kind { None, Textured, Colored };
    void switchBatch(Kind kind, Texture2D* texture, const BlendFunc& blend);
    /// Room for `count` more quads than in use.
    void growQuads(std::size_t count);
    void drawTextured(const V3F_C4B_T2F_Quad* quads, std::size_t count, Texture2D* texture, const BlendFunc& blend,
                      const float* mvp);

    GLView* mView = nullptr;
    bool mGLReady = false;
    bool mRasterize = true;
    float mProjection[16];
    Size mFrameSize;

    Kind mKind = Kind::None;
    Texture2D* mTexture = nullptr;
    BlendFunc mBlend;
    std::vector<V3F_C4B_T2F_Quad> mQuads;
    std::size_t mQuadCount = 0;
    std::vector<V3F_C4B> mColorVertices;
    std::size_t mColorQuadCount = 0;

    unsigned mVertexBuffer = 0;
    unsigned mIndexBuffer = 0;
    unsigned mDrawCalls = 0;
    std::size_t mQuadsDrawn = 0;
};

}  // namespace engine
