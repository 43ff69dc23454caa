#pragma once

#include <chrono>

namespace engine {
class Director;
}

/// --milestones: the moments of start-up on standard output, one line each, as
/// "milestone NAME MS FRAMES" with the milliseconds since the host was created and the frames
/// run by then:
///   gl-context   the window or offscreen surface and its GL context exist,
///   first-frame  the first frame is drawn (finished by GL),
///   main-menu    the first frame showing the main menu (after the logos) is drawn,
///   last-frame   the frame loop has ended (the frames after the main menu over the time between
///                the two give the speed of the game itself).
/// Until the main menu is drawn every frame is rasterized, headless too, as a window would.
class StartupMilestones {
public:
    explicit StartupMilestones(bool enabled) : mEnabled(enabled) {}
    /// Frames are to be rasterized (milestones on, main menu not drawn yet).
    bool wantsDrawing() const { return mEnabled && !mMainMenuDrawn; }
    void glContextReady();
    /// After each frame of the director's loop.
    void frameDrawn(const engine::Director& director);
    /// After the last frame.
    void loopEnded(const engine::Director& director);

private:
    void print(const char* name, unsigned long frames) const;

    bool mEnabled;
    bool mFirstFrameDrawn = false;
    bool mMainMenuDrawn = false;
    std::chrono::steady_clock::time_point mCreated = std::chrono::steady_clock::now();
};
