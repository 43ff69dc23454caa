#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

/// The start-up screen: loads what the logos need (search paths, sprite sheets, the sound
/// catalogue), plays the "logo" sound and shows the splash image and the engine credit logo
/// over white for three and a half seconds; then it starts every service and hands over to the
/// main menu through a half-second fade through white. It is shown once per process.
class InitScene : public engine::Layer {
public:
    /// Fade-ins of the white background and of the logos, seconds.
    static constexpr float kBackgroundFadeTime = 0.25f;
    static constexpr float kLogosDelay = 0.25f;
    static constexpr float kLogosFadeTime = 0.25f;
    /// How long the logos stay once faded in, seconds.
    static constexpr float kLogosShowTime = 3.0f;
    /// The hand-over to the next screen, seconds.
    static constexpr float kTransitionTime = 0.5f;
    /// The credit logo's anchor: its bottom right corner sits 0.2 of its width left of and 0.15
    /// of its height above the window's lower right corner.
    static constexpr float kCreditAnchorX = 1.2f;
    static constexpr float kCreditAnchorY = -0.15f;
    /// Z order of the white background (below the logos).
    static constexpr int kBackgroundZ = -1;
    /// Files and sounds; the images go through Config::convertFilename.
    static constexpr const char* kSoundCatalogue = "audio.plist";
    static constexpr const char* kLogoSound = "logo";
    static constexpr const char* kSplashImage = "splashscreen.png";
    static constexpr const char* kCreditImage = "engine_logo.png";

    /// A new autoreleased scene holding one start-up screen (null when it cannot be built).
    static engine::Scene* scene();
    /// A new autoreleased start-up screen, or null.
    static InitScene* create();
    /// Builds the screen and starts its timeline (the background and logo fades, then start()).
    bool init() override;
    /// Runs once the logos were shown: starts every service (Config::init), then replaces the
    /// running scene by the main menu through a fade through white.
    void start();

    InitScene() = default;
};
