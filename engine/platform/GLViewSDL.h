#pragma once

#include <memory>
#include <string>

#include "engine/platform/GLView.h"

struct SDL_Window;

namespace engine {

/// A GLView on an SDL window with an OpenGL ES 2.0 context. With SDL_VIDEODRIVER=offscreen
/// it renders offscreen (EGL on Mesa) for headless runs and tests.
class GLViewSDL : public GLView {
public:
    /// Opens a window of width x height pixels (with `fullscreen`, desktop full screen, that size
    /// kept for leaving it); null (after logging why) when SDL video or the GL context cannot be
    /// created.
    static std::unique_ptr<GLViewSDL> create(const std::string& title, int width, int height, bool resizable,
                                             bool fullscreen = false);
    ~GLViewSDL() override;

    bool isOpenGLReady() const override { return mContext != nullptr; }
    void swapBuffers() override;
    void makeCurrent() override;
    /// The SDL window (owned by the view).
    SDL_Window* getWindow() const { return mWindow; }
    /// Reads the drawable size from the window again (after a resize event).
    void refreshFrameSize();
    /// Switches between the window and desktop full screen (the design area letterboxed in the
    /// screen); false when the system refused.
    bool setFullscreen(bool fullscreen);
    bool isFullscreen() const;

private:
    GLViewSDL() = default;
    SDL_Window* mWindow = nullptr;
    void* mContext = nullptr;
};

}  // namespace engine
