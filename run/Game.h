#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "progression/RunInfo.h"
#include "run/GameHud.h"
#include "run/GameInput.h"
#include "run/RunPowers.h"
#include "run/WorldContactListener.h"

namespace engine {
class Scene;
class Sprite;
class Touch;
}  // namespace engine

class Blixo;
class Tunnel;

/// The run's state machine (values are stored and dumped as numbers).
enum class RunState : int {
    Restarting = 0,     ///< the restart flash runs; nothing happens per frame
    ItemSelection = 1,  ///< the next frame offers the item pop-up
    Starting = 2,       ///< the next frame announces the start of the run
    Playing = 3,        ///< the hero falls
    Dying = 4,          ///< the hero was left behind: dying glide, then the continue offer
    Reviving = 5,       ///< a continue drills the hero back down
};

/// The run scene's only layer and the controller of a run, and the live run (RunInfo) that the
/// layers below read.
///
/// Owns the Box2D world (metres, rebuilt for every run), the hero and the tunnel (children of
/// the scrolling world node, in points) and the contact listener. Every frame it drives the
/// state machine: the fixed 1/60 s physics step with the carried remainder, the camera that
/// descends faster and faster, the left-behind rule, the dying glide and continue offer, the
/// game over and the white restart flash; it updates the missions and achievements while the hero
/// falls and saves them after each game over.
///
/// Its parts: the HUD and prompts (GameHud, a child node), the input (GameInput: touches, keys,
/// tilt) and the powers (RunPowers: powerups, caught letters, letter mode, the drilling). The
/// operations of the HUD, the input and the powers that the run is known by stay callable here
/// and forward to them. The item pop-up, pause, game-over and store screens come from
/// RunScreens. Frame-loop thread only.
class Game : public engine::Layer, public RunInfo {
public:
    static constexpr float kPhysicsStep = 1.0f / 60.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 1;
    static constexpr float kGravityY = -10.0f;
    /// The hero dies when his origin is this many points above the top edge of the screen.
    static constexpr float kDeathMargin = 60.0f;
    /// Tag of the restart flash.
    static constexpr int kFlashTag = 123;
    /// The full-screen colour behind everything of the run.
    static constexpr engine::Color4B kBackdropColor{125, 100, 100, 255};

    /// The part of the world node the tunnel keeps built for a world node at `worldNodeY` in a
    /// window of `window` (points): from the bottom of the screen up to 1.5 window heights and
    /// 60 points above.
    static engine::Rect tunnelView(float worldNodeY, const engine::Size& window);

    /// A new scene holding one new run layer (autoreleased).
    static engine::Scene* scene();
    /// A new autoreleased layer, or null when the layer cannot be initialised.
    static Game* create();
    bool init() override;
    ~Game() override;

    /// The live run controller, or null.
    static Game* getCurrentInstance() { return mCurrentInstance; }
    /// Runs started ("OnRunStart" posts) since the process started.
    static int getRunsStarted() { return mRunsStarted; }

    /// Whole metres for a fall of `points`: floor(points * 0.03125 + 0.49).
    static int metresForFall(float points);
    /// Score of a distance (metres * 14, rounded) and of caught coins (coins * 10, rounded).
    static int distanceScoreFor(int metres);
    static int coinsScoreFor(int coins);

    /// Metres fallen so far from the start point.
    int getDistance() const override;
    /// Seconds spent playing in this run.
    float getGameTime() const override { return mGameTime; }
    bool isTutorialActive() const override { return mHud && mHud->isTutorialActive(); }
    /// True until the first tutorial has been passed (save key "first_play").
    bool isFirstPlay() const override { return GameHud::isFirstPlay(); }

    /// The per-frame step by state; dt in seconds.
    void update(float dt) override;
    /// The scene entry hook (also after a pop-up above the run is popped).
    void onEnterTransitionDidFinish() override;
    /// Leaving the running scene (a pop-up pushed above the run, or the run replaced): a stretch
    /// or tilt key still held is let go, as a held touch is cancelled.
    void onExit() override;
    /// True while the run's scene is the running one with no switch pending: the pop-ups and
    /// keys are for the run only then.
    bool isTopScreen() const;

    // Steps of a run, called by update and by the input handlers.
    /// Playing: game time, knock-out countdown, physics, camera, left-behind rule.
    void updatePlaying(float dt);
    /// Dying: the 2 s glide without physics, then the 4 s continue offer.
    void updateDying(float dt);
    /// Reviving: physics and camera until the continue's drilling ends.
    void updateReviving(float dt);
    /// The camera step: hero update, speed growth, following, shake, background, end of
    /// drilling and letter mode, the tunnel's window.
    void updateCamera(float dt);
    /// Builds the static art (background, surface, pipe) and the start point.
    void createScene();
    /// Fills the band above the surface picture with three stretched one-point columns.
    void createTopStripe(engine::Sprite* top);
    /// Rebuilds world, start ledge, hero, camera and tunnel for a new run.
    void recreatePhysicScene();
    /// Starts the white flash that rebuilds the run behind it.
    void restart();
    /// Resets coins, the run's physics and the prompts (under the flash).
    void reset();
    /// The flash is over: this frame's update offers the item pop-up, then the next run starts.
    void onRestartFinished();
    /// Game over: scores and the run-end notifications.
    void onGameOver();
    /// The continue button's action: spends a continue and drills the hero down; forces put on
    /// the frozen world meanwhile are dropped.
    void pressedContinueButton(engine::Ref* sender);
    /// The pause button's action and the back key: pushes the pause screen while the run is the
    /// top screen.
    void pressedPause(engine::Ref* sender);
    /// The back key: as the pause button.
    void keyBackClicked() override;
    /// Shakes the screen for `seconds`.
    void startShake(float seconds);
    /// Removes the start ledge's body; false when it was already gone.
    bool destroyStartLedge();

    // Notification handlers (the payload is not retained beyond the call).
    /// "OnHeadBump", posted inside the physics step: knocks the hero out for 6 s (not during
    /// the tutorial); changes only joints and nodes.
    void onHeadBump(engine::Ref* object);
    /// "OnLostFocus": pauses when no pop-up is above the run.
    void onLostFocus(engine::Ref* object);
    /// "OnReturnToMainMenuFromGame": the next entry into the scene starts a new run; the
    /// achievements' counters are saved.
    void onReturnToMainMenu(engine::Ref* object);
    /// "PressedKey", "ReleasedKey", "OnUsePowerup", "OnCatchBlixoLetter" (inside the physics
    /// step), "OnContinueCountChanged": to the input, the powers and the HUD.
    void onKeyPressed(engine::Ref* object) { mInput->onKeyPressed(object); }
    void onKeyReleased(engine::Ref* object) { mInput->onKeyReleased(object); }
    void onUsePowerup(engine::Ref* object) { mPowers->onUsePowerup(object); }
    void onBlixoLetterCaught(engine::Ref* object) { mPowers->onBlixoLetterCaught(object); }
    void onContinueCountChanged(engine::Ref*) { mHud->onContinueCountChanged(); }

    // The layer's input hooks, to GameInput: a touch anywhere presses (and is claimed), its end
    // or cancel releases; each accelerometer sample becomes a tilt.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    void didAccelerate(const engine::Acceleration& acceleration) override;

    // Input and powers (GameInput, RunPowers).
    void pressed() { mInput->pressed(); }
    void released() { mInput->released(); }
    /// The stretch button's press and release actions: pressed() and released().
    void pressedStretchButton(engine::Ref*) { mInput->pressed(); }
    void releasedStretchButton(engine::Ref*) { mInput->released(); }
    void onAccelerometer(float value) { mInput->onAccelerometer(value); }
    void checkBlixoLetters() { mPowers->checkBlixoLetters(); }
    void setBlixoMode(bool on) { mPowers->setBlixoMode(on); }

    // HUD and prompts (GameHud).
    void updateCoins() { mHud->updateCoins(); }
    void resetBlixoLetters(bool animated) { mHud->resetBlixoLetters(animated); }
    void showHeadBumpMessage() { mHud->showHeadBumpMessage(); }
    void hideHeadBumpMessage() { mHud->hideHeadBumpMessage(); }
    void setTutorialMode(bool on) { mHud->setTutorialMode(on); }
    void passedFirstPlay() { GameHud::passedFirstPlay(); }
    void showStretchButton() { mHud->showStretchButton(); }
    void hideStretchButton(bool withButton) { mHud->hideStretchButton(withButton); }
    void onStretchButtonHidding() { mHud->onStretchButtonHidding(); }
    void showContinueButton() { mHud->showContinueButton(); }
    void hideContinueButton() { mHud->hideContinueButton(); }
    void showTiltMessage() { mHud->showTiltMessage(); }
    void hideTiltMessage() { mHud->hideTiltMessage(); }

    // The parts, and read access for the state dump, the parts and tests.
    GameHud* getHud() const { return mHud; }
    RunPowers& getPowers() const { return *mPowers; }
    RunState getState() const { return mState; }
    float getCameraY() const { return mCameraY; }
    float getCameraSpeed() const { return mCameraSpeed; }
    float getSavedSpeed() const { return mSavedSpeed; }
    float getKoTimer() const { return mKoTimer; }
    float getDyingTimer() const { return mDyingTimer; }
    float getGameOverDelayLeft() const { return mGameOverDelay; }
    bool isRestartPending() const { return mRestartPending; }
    const engine::Vec2& getStartPoint() const { return mStartPoint; }
    b2World* getWorld() const { return mWorld.get(); }
    b2Body* getStartLedge() const { return mStartLedge; }
    Blixo* getHero() const { return mHero; }
    Tunnel* getTunnel() const { return mTunnel; }
    engine::Node* getWorldNode() const { return mWorldNode; }
    /// Sets the knock-out time left (s); the input's taps shorten it.
    void setKoTimer(float seconds) { mKoTimer = seconds; }
    /// Sets the camera speed (points per second); for tests and tools.
    void setCameraSpeed(float speed) { mCameraSpeed = speed; }

private:
    friend struct engine::Construction;
    Game();

    void stepPhysics(float dt, float& remainder);
    void spawnDeathParticles();
    void registerObservers();

    static Game* mCurrentInstance;
    static int mRunsStarted;
    /// Carried physics-step remainders of the Playing and Reviving states, kept for the life of
    /// the process.
    static float mPlayingRemainder;
    static float mRevivingRemainder;

    GameHud* mHud = nullptr;
    std::unique_ptr<GameInput> mInput;
    std::unique_ptr<RunPowers> mPowers;
    float mGameTime = 0.0f;
    engine::Vec2 mStartPoint;
    RunState mState = RunState::Starting;
    std::unique_ptr<b2World> mWorld;
    WorldContactListener mContactListener;
    engine::Node* mTopNode = nullptr;
    engine::Sprite* mPipeSprite = nullptr;
    engine::Node* mWorldNode = nullptr;
    b2Body* mStartLedge = nullptr;
    Blixo* mHero = nullptr;
    Tunnel* mTunnel = nullptr;
    engine::Sprite* mBackgroundSprite = nullptr;
    float mCameraY = 0.0f;
    float mCameraSpeed = 0.0f;
    float mSavedSpeed = 0.0f;
    bool mRestartPending = false;
    float mKoTimer = 0.0f;
    float mDyingTimer = 0.0f;
    float mGameOverDelay = 0.0f;
    bool mShaking = false;
    float mShakeTimer = 0.0f;
    engine::Size mWinSize;
    bool mObserving = false;
    /// True when the last game over pushed its screen (the restart then waits for its return).
    bool mGameOverScreenShown = false;
};
