#pragma once

#include <functional>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

/// The game's application: sets up the director for the window and runs the first scene.
class AppDelegate : public engine::Application {
public:
    /// Builds the first scene; the start-up screen unless the host asks for another one.
    using SceneFactory = std::function<engine::Scene*()>;

    explicit AppDelegate(SceneFactory firstScene);

    /// Draw-all-scenes on; the design area 640 points wide and as high as the frame's aspect
    /// makes it (show-all); content scale 1.0 with "-hd" assets, else 0.5; 1/60 s frames;
    /// then the first scene runs.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame animation (music keeps playing).
    void applicationDidEnterBackground() override;
    /// Starts the frame animation again.
    void applicationWillEnterForeground() override;

private:
    SceneFactory mFirstScene;
};
