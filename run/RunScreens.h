#pragma once

#include <memory>

namespace engine {
class Scene;
}

/// The screens the run controller pushes above the run: the item selection pop-up before a run,
/// the pause screen, the game-over screen and the store. They live in the screens layer, above
/// the run, which installs its factories here at start-up. Without installed factories, or when
/// a factory gives null, nothing is pushed and the run goes on as it does without that screen:
/// no pop-up before a run, no pause, the next run at once after the game over, and the continue
/// button disabled until the run is entered again. Frame-loop thread only.
class RunScreens {
public:
    /// The store tab opened when a continue is wanted but none is owned (the powerups).
    static constexpr int kPowerupsTab = 0;

    /// Each factory makes a new autoreleased scene, or gives null when it has none.
    virtual engine::Scene* createItemPopup() = 0;
    virtual engine::Scene* createPause() = 0;
    /// The run's result: coins credited, whole metres, and their scores.
    virtual engine::Scene* createGameOver(int coins, int metres, int coinsScore, int distanceScore) = 0;
    virtual engine::Scene* createStore(int tab) = 0;

    virtual ~RunScreens() = default;

    /// Installs the factories for the rest of the process (replacing any before; null removes
    /// them). Called by the screens layer at start-up. They are destroyed at process exit, so
    /// they hold no engine objects.
    static void install(std::unique_ptr<RunScreens> screens);
    /// The installed factories, or null.
    static RunScreens* getInstalled() { return mInstalled.get(); }

    /// Each builds its screen with the installed factory and pushes it above the running scene
    /// (the director's pushScene); true when a screen was pushed.
    static bool pushItemPopup();
    static bool pushPause();
    static bool pushGameOver(int coins, int metres, int coinsScore, int distanceScore);
    static bool pushStore(int tab);

private:
    static std::unique_ptr<RunScreens> mInstalled;
};
