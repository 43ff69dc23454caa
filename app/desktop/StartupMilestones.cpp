#include "app/desktop/StartupMilestones.h"

#include <GLES2/gl2.h>

#include <cstdio>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/MainMenuScene.h"

namespace {

/// True when the running scene is the main menu's own (a transition towards it is not yet).
bool showsMainMenu(const engine::Director& director) {
    const engine::Scene* scene = director.getRunningScene();
    if (scene == nullptr) return false;
    for (const engine::Node* child : scene->getChildren())
        if (dynamic_cast<const MainMenuScene*>(child) != nullptr) return true;
    return false;
}

}  // namespace

void StartupMilestones::glContextReady() {
    if (mEnabled) print("gl-context", 0);
}

void StartupMilestones::frameDrawn(const engine::Director& director) {
    if (!wantsDrawing()) return;
    const bool mainMenu = showsMainMenu(director);
    if (mFirstFrameDrawn && !mainMenu) return;
    // The frame counts as drawn once GL has finished it.
    glFinish();
    if (!mFirstFrameDrawn) {
        mFirstFrameDrawn = true;
        print("first-frame", director.getTotalFrames());
    }
    if (mainMenu) {
        mMainMenuDrawn = true;
        print("main-menu", director.getTotalFrames());
    }
}

void StartupMilestones::loopEnded(const engine::Director& director) {
    if (mEnabled) print("last-frame", director.getTotalFrames());
}

void StartupMilestones::print(const char* name, unsigned long frames) const {
    const std::chrono::duration<double, std::milli> since = std::chrono::steady_clock::now() - mCreated;
    std::printf("milestone %s %.3f %lu\n", name, since.count(), frames);
    std::fflush(stdout);
}
