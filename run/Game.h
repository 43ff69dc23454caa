#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/Types.h"
#include "engine/scene/Layer.h"
#include "progression/RunInfo.h"
#include "run/WorldContactListener.h"

namespace engine {
class Menu;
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
/// game over and the white restart flash. The HUD operations live in GameHud.cpp; touch, key
/// and tilt input, the tutorial switch, powerups, caught letters and letter mode in
/// GameInput.cpp. The item pop-up, pause, game-over and store screens come from RunScreens.
/// Frame-loop thread only.
class Game : public engine::Layer, public RunInfo {
public:
    // Physics.
    static constexpr float kPhysicsStep = 1.0f / 60.0f;
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 1;
    static constexpr float kGravityY = -10.0f;
    static constexpr float kPointsPerMetre = 32.0f;
    static constexpr float kMetresPerPoint = 0.03125f;
    // Camera (points, points per second).
    static constexpr float kCameraStartSpeed = 15.0f;
    static constexpr float kCameraAcceleration = 1.47f;
    static constexpr float kCameraMaxSpeed = 101.0f;
    static constexpr float kShakeAmplitude = 10.0f;
    static constexpr float kViewExtraHeight = 60.0f;
    static constexpr float kViewHeightFactor = 1.5f;
    // Death and continue.
    static constexpr float kDeathMargin = 60.0f;
    static constexpr float kDyingGlideTime = 2.0f;
    static constexpr float kGameOverDelay = 4.0f;
    static constexpr int kDeathPuffParticles = 50;
    static constexpr int kDeathSparkleParticles = 300;
    static constexpr float kContinueShakeTime = 1.5f;
    static constexpr float kContinueSpeedDrop = 40.0f;
    static constexpr float kContinueDrillDistance = 3000.0f;
    // Knock-out.
    static constexpr float kKnockOutTime = 6.0f;
    static constexpr float kHeadBumpShakeTime = 0.7f;
    static constexpr float kKnockOutTapCut = 0.15f;
    static constexpr float kKnockOutTapFloor = 0.000001f;
    static constexpr float kJiggleRange = 5.0f;
    static constexpr float kJiggleMoveTime = 0.05f;
    // Scores.
    static constexpr float kScoreRounding = 0.49f;
    static constexpr float kCoinScoreFactor = 10.0f;
    static constexpr float kDistanceScoreFactor = 14.0f;
    // Tutorial.
    static constexpr int kFirstPlayReleases = 6;
    static constexpr int kLaterReleases = 3;
    static constexpr float kDarkeningFadeTime = 0.25f;
    static constexpr float kStretchButtonShowTime = 0.125f;
    static constexpr float kStretchButtonLinger = 10.0f;
    // Restart flash (s).
    static constexpr float kFlashFadeTime = 0.25f;
    static constexpr float kFlashHoldTime = 0.01f;
    // Letter mode.
    static constexpr float kLetterModeDrillDistance = 6000.0f;
    static constexpr float kLetterModeShakeTime = 1.5f;
    // Tilt: the dead zone, where the tilt is full, its largest value and the scale between (of
    // the accelerometer's x, in g); the keys' tilt; the push per unit of tilt in letter mode
    // (N) and the rotation asked for outside it (gain, wall contacts counted at most).
    static constexpr float kTiltDeadZone = 0.1f;
    static constexpr float kTiltFullFrom = 0.5f;
    static constexpr float kTiltMax = 0.25f;
    static constexpr float kTiltScale = 0.5f;
    static constexpr float kKeyTilt = 0.5f;
    static constexpr float kLetterModePush = 200.0f;
    static constexpr float kRotationGain = 0.0f;
    static constexpr int kRotationContactsCap = 5;
    // Head start: the shake when it is used (s).
    static constexpr float kHeadStartShakeTime = 1.5f;
    // A caught letter: the copy's flight (s), its end scale and ease rate; the slot's pop (s)
    // and the scale of an owned letter in the column; the elastic period of every pop.
    static constexpr float kLetterFlightTime = 0.75f;
    static constexpr float kLetterFlightScale = 0.5f;
    static constexpr float kLetterFlightEaseRate = 3.0f;
    static constexpr float kLetterSettleTime = 0.5f;
    static constexpr float kOwnedLetterScale = 0.75f;
    static constexpr float kElasticPeriod = 0.5f;
    // The dancing word: its height (fraction of the window), the arrival (s), the delay from
    // letter to letter (s), the range of the random dance times (s), the wobble's angle
    // (degrees) and ease rate, the squash (scales).
    static constexpr float kWordHeight = 0.8f;
    static constexpr float kWordArriveTime = 0.3f;
    static constexpr float kWordLetterDelay = 0.075f;
    static constexpr float kDanceTimeMin = 0.3f;
    static constexpr float kDanceTimeMax = 0.6f;
    static constexpr float kDanceAngle = 20.0f;
    static constexpr float kDanceEaseRate = 3.0f;
    static constexpr float kSquashWidth = 0.6f;
    static constexpr float kSquashHeight = 0.5f;
    // Key codes.
    static constexpr int kKeyStretchUpper = 88;     // X
    static constexpr int kKeyStretchLower = 120;    // x
    static constexpr int kKeyTiltLeftUpper = 67;    // C
    static constexpr int kKeyTiltLeftLower = 99;    // c
    static constexpr int kKeyTiltRightUpper = 86;   // V
    static constexpr int kKeyTiltRightLower = 118;  // v
    // Node z orders and tags of the layer.
    static constexpr int kBackdropZ = -1;
    static constexpr int kBackgroundZ = 0;
    static constexpr int kWorldNodeZ = 1;
    static constexpr int kDeathPuffZ = 2;
    static constexpr int kDeathSparkleZ = 3;
    static constexpr int kHudMenuZ = 8;
    static constexpr int kFlashZ = 14;
    static constexpr int kFlashTag = 123;
    static constexpr int kHeadBumpMessageTag = 790;
    static constexpr int kKnockOutNodeTag = 791;
    static constexpr int kKnockOutBarTag = 792;
    static constexpr int kContinueButtonTag = 793;
    static constexpr int kStretchButtonTag = 794;
    static constexpr int kTapHintTag = 795;
    static constexpr int kDarkeningTag = 796;
    static constexpr int kTutorialMessageTag = 797;
    static constexpr int kTiltMessageTag = 798;
    // Inside the world node.
    static constexpr int kTopNodeZ = 0;
    static constexpr int kTopStripeZ = 100;
    static constexpr int kTunnelZ = 1;
    static constexpr int kHeroZ = 2;
    static constexpr int kPipeZ = 3;
    static constexpr int kLetterCount = 5;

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
    bool isTutorialActive() const override { return mTutorialActive; }
    /// True until the first tutorial has been passed (save key "first_play").
    bool isFirstPlay() const override;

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

    // Notification handlers (the payload is not retained beyond the call).
    /// "OnHeadBump", posted inside the physics step: knocks the hero out for 6 s (not during
    /// the tutorial); changes only joints and nodes.
    void onHeadBump(engine::Ref* object);
    /// "OnLostFocus": pauses when no pop-up is above the run.
    void onLostFocus(engine::Ref* object);
    /// "OnReturnToMainMenuFromGame": the next entry into the scene starts a new run.
    void onReturnToMainMenu(engine::Ref* object);
    /// "PressedKey" / "ReleasedKey" with a text object holding a character code: X stretches
    /// and curls, C and V tilt left and right by 0.5 until released. A key pressed while a
    /// pop-up is above the run is ignored, and so is its release.
    void onKeyPressed(engine::Ref* object);
    void onKeyReleased(engine::Ref* object);
    /// "OnUsePowerup" with the powerup used before the run: the magnet goes on for the run; a
    /// head start opens the tunnel and drills 5000 points below the start point from the first
    /// touch on.
    void onUsePowerup(engine::Ref* object);
    /// "OnCatchBlixoLetter" with the caught letter (posted inside the physics step; only nodes
    /// change): a missing letter is recorded and a copy flies into its slot; after the fifth's
    /// flight the word dances and letter mode starts. A letter already owned is ignored.
    void onBlixoLetterCaught(engine::Ref* object);
    /// "OnContinueCountChanged": shows the new count.
    void onContinueCountChanged(engine::Ref* object);

    // Input (GameInput.cpp).
    /// Touch hooks: a touch anywhere presses (and is claimed); its end or cancel releases.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void onTouchCancelled(engine::Touch* touch) override;
    /// A touch or the X key went down: shortens a knock-out, or drops the hero off the ledge
    /// and stretches him.
    void pressed();
    /// The touch or key went up: curls the hero and counts tutorial releases.
    void released();
    /// Starts (6 releases on the first play, else 3) or ends the tutorial.
    void setTutorialMode(bool on);
    /// Stores that the first tutorial has been passed.
    void passedFirstPlay();
    /// Letter mode on or off (the tunnel opens, the tilt pushes the hero).
    void setBlixoMode(bool on);
    /// The accelerometer hook: each sample's x becomes a tilt (tiltFromAcceleration) for
    /// onAccelerometer; no smoothing.
    void didAccelerate(const engine::Acceleration& acceleration) override;
    /// The tilt of a sample's x component (in g): 0 within |x| <= 0.1, +/-0.25 from |x| >= 0.5,
    /// x / 2 between; 0 for a non-finite sample.
    static float tiltFromAcceleration(double x);
    /// A tilt from the accelerometer or the C/V keys (-0.5 to 0.5; a non-finite value is 0):
    /// ignored while the hero is on the ledge; in letter mode it pushes the pelvis with 200 N per
    /// unit; otherwise it asks for a rotation whose gain is zero.
    void onAccelerometer(float value);
    /// When all five letters are owned: the word lines up dancing at 80 % of the height, letter
    /// mode starts, its sound plays and "OnBlixoStarted" is posted.
    void checkBlixoLetters();

    // HUD (GameHud.cpp).
    /// Pause button, coin and continue counters and the letters column (built in init).
    void createHud();
    /// Shows the run's coin count when it changed.
    void updateCoins();
    /// Shows the owned letters in the column (animated: the column shrinks away).
    void resetBlixoLetters(bool animated);
    /// The knock-out message (tag 790) pops in; hiding takes it away.
    void showHeadBumpMessage();
    void hideHeadBumpMessage();
    /// The knock-out bar at `percent` (0 - 100).
    void setKnockOutProgress(float percent);
    /// The tutorial's stretch button (tag 794 in the HUD menu), tap hint, darkening and message.
    void showStretchButton();
    /// The stretch button's press and release targets: pressed() and released().
    void pressedStretchButton(engine::Ref* sender);
    void releasedStretchButton(engine::Ref* sender);
    /// Takes the tutorial prompts away, the stretch button too when `withButton`.
    void hideStretchButton(bool withButton);
    /// End of the stretch button's linger after the tutorial: hides it and releases.
    void onStretchButtonHidding();
    /// The continue offer (tag 793 in the HUD menu); the run ends one frame after it is gone.
    void showContinueButton();
    void hideContinueButton();
    /// The tilt message of letter mode (tag 798).
    void showTiltMessage();
    void hideTiltMessage();

    // Read access for the state dump and tests.
    RunState getState() const { return mState; }
    float getCameraY() const { return mCameraY; }
    float getCameraSpeed() const { return mCameraSpeed; }
    float getSavedSpeed() const { return mSavedSpeed; }
    float getKoTimer() const { return mKoTimer; }
    float getDyingTimer() const { return mDyingTimer; }
    float getGameOverDelayLeft() const { return mGameOverDelay; }
    bool isDrilling() const { return mDrilling; }
    float getDrillDistance() const { return mDrillDistance; }
    float getDrillStartY() const { return mDrillStartY; }
    bool isLetterMode() const { return mLetterMode; }
    bool isRestartPending() const { return mRestartPending; }
    int getReleaseCount() const { return mReleaseCount; }
    int getReleasesNeeded() const { return mReleasesNeeded; }
    const engine::Vec2& getStartPoint() const { return mStartPoint; }
    b2World* getWorld() const { return mWorld.get(); }
    b2Body* getStartLedge() const { return mStartLedge; }
    Blixo* getHero() const { return mHero; }
    Tunnel* getTunnel() const { return mTunnel; }
    engine::Node* getWorldNode() const { return mWorldNode; }
    engine::Menu* getHudMenu() const { return mHudMenu; }
    /// The HUD's counters (bitmap-font labels and the coin icon) and the letters column: sprite
    /// `index` of "blixo" (null when out of range or its frame is missing) below lettersOrigin.
    engine::Node* getCoinLabel() const { return mCoinLabel; }
    engine::Sprite* getCoinIcon() const { return mCoinIcon; }
    engine::Node* getContinueLabel() const { return mContinueLabel; }
    engine::Sprite* getLetterSprite(int index) const {
        return index >= 0 && index < kLetterCount ? mLetterSprites[index] : nullptr;
    }
    const engine::Vec2& getLettersOrigin() const { return mLettersOrigin; }
    /// Sets the camera speed (points per second); for tests and tools.
    void setCameraSpeed(float speed) { mCameraSpeed = speed; }

    Game() = default;

private:
    static constexpr const char* kFirstPlayKey = "first_play";

    void stepPhysics(float dt, float& remainder);
    void startShake(float seconds);
    void destroyStartLedge();
    void spawnDeathParticles();
    engine::Node* getContinueButton() const;
    void registerObservers();

    static Game* mCurrentInstance;
    static int mRunsStarted;
    /// Carried physics-step remainders of the Playing and Reviving states, kept for the life of
    /// the process.
    static float mPlayingRemainder;
    static float mRevivingRemainder;

    float mGameTime = 0.0f;
    engine::Vec2 mStartPoint;
    RunState mState = RunState::Starting;
    std::unique_ptr<b2World> mWorld;
    WorldContactListener mContactListener;
    engine::Menu* mHudMenu = nullptr;
    engine::Node* mTopNode = nullptr;
    engine::Sprite* mPipeSprite = nullptr;
    engine::Node* mWorldNode = nullptr;
    b2Body* mStartLedge = nullptr;
    Blixo* mHero = nullptr;
    Tunnel* mTunnel = nullptr;
    float mDrillStartY = 0.0f;
    float mDrillDistance = 0.0f;
    bool mDrilling = false;
    engine::Sprite* mBackgroundSprite = nullptr;
    bool mTutorialActive = false;
    int mReleaseCount = 0;
    int mReleasesNeeded = 0;
    engine::Sprite* mCoinIcon = nullptr;
    engine::Node* mCoinLabel = nullptr;
    engine::Node* mContinueLabel = nullptr;
    int mLastCoinCount = -1;
    float mCameraY = 0.0f;
    float mCameraSpeed = kCameraStartSpeed;
    float mSavedSpeed = kCameraStartSpeed;
    bool mRestartPending = false;
    float mKoTimer = 0.0f;
    float mDyingTimer = 0.0f;
    float mGameOverDelay = 0.0f;
    bool mShaking = false;
    float mShakeTimer = 0.0f;
    bool mLetterMode = false;
    engine::Sprite* mLetterSprites[kLetterCount] = {};
    engine::Vec2 mLettersOrigin;
    engine::Size mWinSize;
    bool mObserving = false;
    /// True when the last game over pushed its screen (the restart then waits for its return).
    bool mGameOverScreenShown = false;
    /// The stretch key and a tilt key whose presses reached the run and are not released yet.
    bool mStretchKeyDown = false;
    bool mTiltKeyDown = false;
};
