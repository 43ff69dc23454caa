#pragma once

#include <vector>

#include "engine/base/Types.h"

namespace engine {

/// How the design area is fitted into the frame.
enum class ResolutionPolicy {
    /// Uniform scale, whole design area visible (letterboxed when the aspects differ).
    ShowAll,
    /// Non-uniform scale filling the frame.
    ExactFit,
};

/// The drawing surface: the frame (window) size in pixels and the mapping of the design area
/// (points) onto it. Subclasses own the platform window and GL context.
class GLView {
public:
    virtual ~GLView() = default;

    /// True while a GL context is current and usable.
    virtual bool isOpenGLReady() const = 0;
    /// Presents the frame.
    virtual void swapBuffers() = 0;
    /// Makes the view's GL context current on this thread.
    virtual void makeCurrent() {}

    /// Frame size in pixels.
    const Size& getFrameSize() const { return mFrameSize; }
    virtual void setFrameSize(float width, float height);

    /// Maps a design area of width x height points onto the frame with `policy`.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return mDesignSize; }
    /// Pixels per point horizontally and vertically.
    float getScaleX() const { return mScaleX; }
    float getScaleY() const { return mScaleY; }
    /// The rectangle of the frame the design area covers, in pixels (origin bottom left).
    const Rect& getViewPortRect() const { return mViewPort; }

    /// A frame position in pixels (origin top left, as windows report them) in design points
    /// (origin bottom left).
    Vec2 convertFramePixelToPoints(float pixelX, float pixelY) const;
    /// Applies the viewport to GL.
    void applyViewPort() const;
    /// Scissor test in points (converted to pixels), or off.
    void setScissorInPoints(const Rect& rect);
    void disableScissor();
    bool isScissorEnabled() const { return mScissorEnabled; }

    /// The pixels of the current back buffer, RGBA, rows from the top, frame size.
    std::vector<unsigned char> readPixels() const;

protected:
    void updateDesignResolution();

    Size mFrameSize;
    Size mDesignSize;
    ResolutionPolicy mPolicy = ResolutionPolicy::ShowAll;
    float mScaleX = 1.0f;
    float mScaleY = 1.0f;
    Rect mViewPort;
    bool mScissorEnabled = false;
};

}  // namespace engine
