#pragma once

// The game set-up the benchmark programs that measure the game's own scenes share: an offscreen
// view as the director's, the built assets beside the programs, a scratch data folder, and a run
// started and falling.
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/platform/GLViewSDL.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "run/Game.h"

namespace bench {

/// Offscreen GL and dummy audio unless the environment says otherwise (`force`: always); an
/// offscreen view of width x height pixels named `name` with a design area of the same size,
/// made the director's view; fixed frames of `frame` seconds, content scale 1 and rasterizing
/// off, since the benchmarks measure what the CPU prepares. Null without a GL context.
inline std::unique_ptr<engine::GLViewSDL> startOffscreenDirector(const char* name, int width, int height, float frame,
                                                                 bool force = false) {
    setenv("SDL_VIDEODRIVER", "offscreen", force ? 1 : 0);
    setenv("SDL_AUDIODRIVER", "dummy", force ? 1 : 0);
    std::unique_ptr<engine::GLViewSDL> view = engine::GLViewSDL::create(name, width, height, false);
    if (!view) return view;
    view->setDesignResolutionSize(static_cast<float>(width), static_cast<float>(height),
                                  engine::ResolutionPolicy::ShowAll);
    engine::Director* director = engine::Director::getInstance();
    director->setOpenGLView(view.get());
    director->setFixedDeltaTime(frame);
    director->setContentScaleFactor(1.0f);
    director->getRenderer()->setRasterize(false);
    return view;
}

/// The folder of the built programs (from the running binary's real path, else `argv0`).
inline std::filesystem::path programFolder(const char* argv0) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
    return (ec ? std::filesystem::absolute(argv0) : exe).parent_path();
}

/// The built assets beside the folder of the benchmark programs (build/assets for build/bench/).
inline std::filesystem::path builtAssets(const char* argv0) {
    return programFolder(argv0).parent_path() / "assets";
}

/// A data folder of its own in the system's temporary folder, named `name`, created if needed
/// (`fresh`: emptied first).
inline std::filesystem::path scratchDataFolder(const char* name, bool fresh = false) {
    std::error_code ec;
    const std::filesystem::path data = std::filesystem::temp_directory_path() / name;
    if (fresh) std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    return data;
}

/// `scene` run (or put in place of the running one), two frames for it to enter, then the run
/// started as a player does after the tutorial (a tap), and `warmUpFrames` frames of falling.
/// The run controller of the new scene.
inline Game* startFallingRun(engine::Scene* scene, int warmUpFrames) {
    engine::Director* director = engine::Director::getInstance();
    if (director->getRunningScene())
        director->replaceScene(scene);
    else
        director->runWithScene(scene);
    director->mainLoop();
    director->mainLoop();
    Game* game = Game::getCurrentInstance();
    game->setTutorialMode(false);
    game->pressed();
    game->released();
    for (int i = 0; i < warmUpFrames; ++i) director->mainLoop();
    return game;
}

}  // namespace bench
