#include "engine/platform/GLViewSDL.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<GLViewSDL> GLViewSDL::create(const std::string& title, int width, int height, bool resizable,
                                             bool fullscreen) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logTagged("gl", "cannot start SDL video: %s", SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        logTagged("gl", "cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        logTagged("gl", "cannot create an OpenGL ES 2.0 context: %s", SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);

    std::unique_ptr<GLViewSDL> view(new GLViewSDL());
    view->mWindow = window;
    view->mContext = context;
    view->refreshFrameSize();
    return view;
}

GLViewSDL::~GLViewSDL() {
    // The context goes first, while the window it was created for still exists.
    if (mContext) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(mContext));
    if (mWindow) SDL_DestroyWindow(mWindow);
}

void GLViewSDL::swapBuffers() {
    if (mWindow) SDL_GL_SwapWindow(mWindow);
}

void GLViewSDL::makeCurrent() {
    if (mWindow && mContext) SDL_GL_MakeCurrent(mWindow, static_cast<SDL_GLContext>(mContext));
}

void GLViewSDL::refreshFrameSize() {
    int w = 0, h = 0;
    // On a high-DPI display the drawable can be larger than the window: 800x600 window units at a
    // factor of 2 are 1600x1200 pixels.
    SDL_GL_GetDrawableSize(mWindow, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetWindowSize(mWindow, &w, &h);
    setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

bool GLViewSDL::setFullscreen(bool fullscreen) {
    if (!mWindow) return false;
    if (SDL_SetWindowFullscreen(mWindow, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logTagged("gl", "cannot switch full screen %s: %s", fullscreen ? "on" : "off", SDL_GetError());
        return false;
    }
    refreshFrameSize();
    return true;
}

bool GLViewSDL::isFullscreen() const {
    return mWindow && (SDL_GetWindowFlags(mWindow) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace engine
