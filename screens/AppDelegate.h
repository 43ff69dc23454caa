#pragma once

#include <functional>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

/// The game's application: sets up the director for the window and runs the first scene. The
/// platform host creates one and calls its hooks; it has no state beyond the first scene's
/// factory.
class AppDelegate : public engine::Application {
public:
    /// Frames per second of the frame loop.
    static constexpr double kAnimationInterval = 1.0 / 60.0;
    /// Content scale factors: texture pixels per point of the "-hd" and the standard assets.
    static constexpr float kHighDefinitionScale = 1.0f;
    static constexpr float kStandardScale = 0.5f;

    /// Builds the first scene (an autoreleased scene, or null).
    using SceneFactory = std::function<engine::Scene*()>;

    /// `firstScene` builds the scene to run first; empty means the start-up screen. Hosts pass
    /// another factory to start in a development scene.
    explicit AppDelegate(SceneFactory firstScene = nullptr);
    /// Lets the asset definition follow the frame again (see GameAssets::chooseDefinition).
    ~AppDelegate() override;

    /// With the director's GL view in place: draw-all-scenes on; the design area 640 points wide
    /// and (int)(frame height / frame width x 640) high, shown whole; content scale 1.0 with
    /// "-hd" assets, else 0.5, chosen from the frame now and kept while the application lives
    /// (a later resize or full screen does not switch it); 1/60 s frames, depth test off; the screens the run pushes
    /// (GameScreens) installed; then the first scene runs. False
    /// when there is no GL view, its frame is empty, or the first scene cannot be built.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame animation (music keeps playing).
    void applicationDidEnterBackground() override;
    /// Starts the frame animation again.
    void applicationWillEnterForeground() override;

private:
    SceneFactory mFirstScene;
};
