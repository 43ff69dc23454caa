// The run controller: scene building, the per-run physics rebuild and the state machine.
//
// Camera: cameraY is the world-node y shown at the vertical centre of the screen. It descends on
// its own (15 points/s growing by 1.47 points/s² up to 101) except during the tutorial and while
// drilling, and never stays above the hero: when he falls faster it follows him. The world node
// is placed so that cameraY sits at the centre, plus the screen shake; the dirt background
// scrolls by moving its texture rectangle by the world node's y.
//
// Physics runs at a fixed 1/60 s; Playing and Reviving each carry their own remainder over
// frames and runs; the hero's standing forces are applied before each step, so frames without
// a step push nothing. The world is frozen while dying: the camera glides on at the speed of
// death for 2 s, then the continue offer lasts 4 s. Whatever force input put on the frozen
// bodies meanwhile (a stretch's ground help at every tap) is dropped when a continue starts the
// world again, so the first step after it pushes no harder than any other.
//
// Game over without a game-over screen on top goes straight into the restart flash, which
// rebuilds world, hero and tunnel while the screen is white. Letter mode does not outlive its
// run: the rebuild ends it.
#include "run/Game.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "audio/AudioManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/menu/MenuItem.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/Units.h"
#include "foundation/Utils.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/CoinManager.h"
#include "pickups/ContinueCount.h"
#include "pickups/GameStats.h"
#include "progression/AchievementManager.h"
#include "progression/ObjectivesManager.h"
#include "run/Blixo.h"
#include "run/ParticleDeathPuff.h"
#include "run/ParticleDeathSparkle.h"
#include "run/RunScreens.h"
#include "run/Tunnel.h"
#include "ui/NodeUtils.h"

namespace {

// Camera (points, points per second) and the tunnel's window below it (points, fraction of the
// window height).
constexpr float kCameraStartSpeed = 15.0f;
// Starting from 15 points/s, the cap of 101 is reached after (101 - 15) / 1.47, about 58.5 s of
// camera movement outside the tutorial and drilling.
constexpr float kCameraAcceleration = 1.47f;
constexpr float kCameraMaxSpeed = 101.0f;
constexpr float kShakeAmplitude = 10.0f;
constexpr float kViewExtraHeight = 60.0f;
constexpr float kViewHeightFactor = 1.5f;
// Death and continue (s, particles, points of fall, points per second).
constexpr float kDyingGlideTime = 2.0f;
constexpr float kGameOverDelay = 4.0f;
constexpr int kDeathPuffParticles = 50;
constexpr int kDeathSparkleParticles = 300;
constexpr float kContinueShakeTime = 1.5f;
constexpr float kContinueSpeedDrop = 40.0f;
constexpr float kContinueDrillDistance = 3000.0f;
// Knock-out (s).
constexpr float kKnockOutTime = 6.0f;
constexpr float kHeadBumpShakeTime = 0.7f;
// Scores.
constexpr float kScoreRounding = 0.49f;
constexpr float kCoinScoreFactor = 10.0f;
constexpr float kDistanceScoreFactor = 14.0f;
// Restart flash (s).
constexpr float kFlashFadeTime = 0.25f;
constexpr float kFlashHoldTime = 0.01f;
// Z orders of the layer's children: the HUD's own children keep the layer's z orders 4 to 13,
// above the death particles and below the flash.
constexpr int kBackdropZ = -1;
constexpr int kBackgroundZ = 0;
constexpr int kWorldNodeZ = 1;
constexpr int kDeathPuffZ = 2;
constexpr int kDeathSparkleZ = 3;
constexpr int kHudZ = 4;
constexpr int kFlashZ = 14;
// Inside the world node.
constexpr int kTopNodeZ = 0;
constexpr int kTopStripeZ = 100;
constexpr int kTunnelZ = 1;
constexpr int kHeroZ = 2;
constexpr int kPipeZ = 3;

// Starts fully transparent, because the restart flash is made visible by fading its opacity from 0
// up to 255.
constexpr engine::Color4B kFlashColor{255, 255, 255, 0};
constexpr const char* kTopFrame = "scene_top.png";
constexpr const char* kTopStripFrame = "scene_top_strip.png";
constexpr const char* kPipeFrame = "scene_pipe.png";
constexpr const char* kDieSound = "blixo_die";
constexpr const char* kBreakNeckSound = "break_neck";

// Geometry of the surface art (fractions of the sprites' sizes).
constexpr float kPipeRaise = 0.05f;
constexpr float kStartPointShiftX = 0.25f;
constexpr float kStartPointRaise = 1.2f;
constexpr float kLedgeHalfHeight = 0.45f;
constexpr float kSideBoxGapShare = 0.55f;
constexpr float kTopStripeSplit = 0.45f;
constexpr float kTopStripeInset = 2.0f;
constexpr float kTopStripeRightInset = 3.0f;

// A sprite whose frame is missing counts as sitting at the origin, so the geometry derived from it
// is still defined.
engine::Vec2 positionOf(const engine::Node* node) {
    return node ? node->getPosition() : engine::Vec2();
}

void postNotification(const char* name) {
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, nullptr);
}

}  // namespace

Game* Game::mCurrentInstance = nullptr;
int Game::mRunsStarted = 0;
// Static, and not reset by recreatePhysicScene, so the part of a step left over also passes from
// one Game object to the next.
float Game::mPlayingRemainder = 0.0f;
float Game::mRevivingRemainder = 0.0f;

engine::Scene* Game::scene() {
    return NodeUtils::sceneWith(Game::create());
}

// Both helpers receive a reference to a Game whose init has not run yet: HUD, world and hero do
// not exist at that point, so the helpers may only store the reference here.
Game::Game()
    : mInput(std::make_unique<GameInput>(*this)),
      mPowers(std::make_unique<RunPowers>(*this)),
      mCameraSpeed(kCameraStartSpeed),
      mSavedSpeed(kCameraStartSpeed) {}

Game* Game::create() {
    return engine::createAutoreleased<Game>();
}

// The order matters. The HUD comes first because updateCamera, reached through
// recreatePhysicScene, asks it about the tutorial. createScene comes before the physics rebuild,
// which needs the world node, the pipe and the start point. If the layer or the HUD fails, init
// returns false before anything is observed.
bool Game::init() {
    if (!engine::Layer::init()) return false;
    mCurrentInstance = this;
    RunInfo::setCurrent(this);
    mWinSize = engine::Director::getInstance()->getWinSize();
    setTouchEnabled(true);
    setAccelerometerEnabled(true);
    setKeypadEnabled(true);

    mHud = GameHud::create(this);
    if (!mHud) return false;
    addChild(mHud, kHudZ);
    addChild(engine::LayerColor::create(kBackdropColor), kBackdropZ);

    BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    if (letters->hasAllLetters()) letters->reset();
    mHud->resetBlixoLetters(false);

    CoinManager::getInstance()->reset();
    mHud->updateCoins();
    mHud->onContinueCountChanged();

    // A first play skips the item pop-up and announces the run on the first update.
    mState = isFirstPlay() ? RunState::Starting : RunState::ItemSelection;
    mRestartPending = false;

    createScene();
    recreatePhysicScene();
    // Registered last, so no notification can reach a handler before the hero and the world it
    // uses exist.
    registerObservers();
    return true;
}

void Game::registerObservers() {
    engine::NotificationCenter* center = engine::NotificationCenter::sharedNotificationCenter();
    center->addObserver(this, engine::callFuncOSelector(&Game::onReturnToMainMenu), "OnReturnToMainMenuFromGame");
    center->addObserver(this, engine::callFuncOSelector(&Game::onKeyPressed), "PressedKey");
    center->addObserver(this, engine::callFuncOSelector(&Game::onKeyReleased), "ReleasedKey");
    center->addObserver(this, engine::callFuncOSelector(&Game::onUsePowerup), "OnUsePowerup");
    center->addObserver(this, engine::callFuncOSelector(&Game::onHeadBump), "OnHeadBump");
    center->addObserver(this, engine::callFuncOSelector(&Game::onContinueCountChanged),
                        ContinueCount::kChangedNotification);
    center->addObserver(this, engine::callFuncOSelector(&Game::onBlixoLetterCaught), "OnCatchBlixoLetter");
    center->addObserver(this, engine::callFuncOSelector(&Game::onLostFocus), "OnLostFocus");
    mObserving = true;
}

// The two global pointers are cleared only if they still name this object, since a newer Game may
// already have taken them over.
Game::~Game() {
    if (mCurrentInstance == this) mCurrentInstance = nullptr;
    if (RunInfo::getCurrent() == this) RunInfo::setCurrent(nullptr);
    if (mObserving) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
    // The tunnel works on the world's bodies, so it is emptied while that world still exists.
    if (mTunnel) mTunnel->clear();
    mWorld.reset();
}

// Builds the nodes that outlive a restart. It runs once, from init; recreatePhysicScene later
// reuses the world node, the surface art, the pipe and the start point.
void Game::createScene() {
    mWorldNode = engine::Node::create();
    mWorldNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mWorldNode->setPosition(engine::Vec2(0.0f, 0.0f));
    addChild(mWorldNode, kWorldNodeZ);

    mBackgroundSprite = engine::Sprite::create(GameAssets::convertFilename(GameAssets::kDirtBackground));
    if (mBackgroundSprite) {
        mBackgroundSprite->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        mBackgroundSprite->setPosition(engine::Vec2(mWinSize.width / 2.0f, 0.0f));
        // The texture rectangle moves far beyond the image as the hero falls, so the texture has
        // to repeat vertically. OpenGL ES 2 without extensions supports GL_REPEAT only for
        // power-of-two textures.
        if (engine::Texture2D* texture = mBackgroundSprite->getTexture())
            texture->setTexParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_REPEAT);
        // A child of the layer and not of the world node: the sprite stays fixed on the screen and
        // only its texture rectangle scrolls.
        addChild(mBackgroundSprite, kBackgroundZ);
    }

    mTopNode = engine::Node::create();
    mTopNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mTopNode->setPosition(engine::Vec2(0.0f, 0.0f));
    mWorldNode->addChild(mTopNode, kTopNodeZ);
    engine::Sprite* top = engine::Sprite::createWithSpriteFrameName(kTopFrame);
    if (top) {
        top->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        top->setPosition(engine::Vec2(mWinSize.width / 2.0f, 0.0f));
        mTopNode->addChild(top);
        createTopStripe(top);
    }

    const engine::Vec2 topPosition = positionOf(top);
    const engine::Size topSize = NodeUtils::drawnSize(top);
    mPipeSprite = engine::Sprite::createWithSpriteFrameName(kPipeFrame);
    if (mPipeSprite) {
        mPipeSprite->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        mPipeSprite->setPosition(engine::Vec2(topPosition.x, topPosition.y + kPipeRaise * topSize.height));
        mWorldNode->addChild(mPipeSprite, kPipeZ);
    }
    // The start point is a quarter of the pipe's width left of its centre and 1.2 heights above
    // it. With the pipe at (160, 20) and drawn 80 by 40, that is (160 - 20, 20 + 48) = (140, 68).
    // It is also the zero point of the distance in getDistance.
    const engine::Vec2 pipe = positionOf(mPipeSprite);
    const engine::Size pipeSize = NodeUtils::drawnSize(mPipeSprite);
    mStartPoint =
        engine::Vec2(pipe.x - kStartPointShiftX * pipeSize.width, pipe.y + kStartPointRaise * pipeSize.height);
}

// Fills the band between the surface art and the top of the window with one-point-wide columns of
// the strip frame, stretched to size. The first column runs from the split to the art's left edge,
// the second from the split to its right edge, and the third, unstretched in width, covers the
// seam and is added last so it draws on top. For art 320 points wide the split is at 144, so the
// sides are 144 and 176 points wide.
void Game::createTopStripe(engine::Sprite* top) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance().spriteFrameByName(kTopStripFrame);
    if (!top || !frame) return;
    const engine::Size topSize = NodeUtils::drawnSize(top);
    const float left = top->getPositionX() - topSize.width * top->getAnchorPoint().x;
    const engine::Vec2 place(left + kTopStripeSplit * topSize.width, top->getPositionY() + topSize.height);
    // This height is right only while the art stands at y 0, where createScene puts it.
    const float bandHeight = mWinSize.height - topSize.height;
    const engine::Rect frameRect = frame->getRect();

    struct Piece {
        float columnX;
        engine::Vec2 anchor;
    };
    const Piece pieces[3] = {
        {frameRect.origin.x + kTopStripeInset, engine::Vec2(1.0f, 0.0f)},
        {frameRect.origin.x + frameRect.size.width - kTopStripeRightInset, engine::Vec2(0.0f, 0.0f)},
        {frameRect.origin.x + std::floor(frameRect.size.width / 2.0f), engine::Vec2(0.5f, 0.0f)},
    };
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* piece = engine::Sprite::createWithSpriteFrame(frame);
        if (!piece) continue;
        // The column is cut two points short at the top and bottom, so the frame's outermost rows
        // are not stretched over the band.
        piece->setTextureRect(engine::Rect(pieces[i].columnX, frameRect.origin.y + kTopStripeInset, 1.0f,
                                           frameRect.size.height - 2.0f * kTopStripeInset));
        piece->setAnchorPoint(pieces[i].anchor);
        piece->setPosition(place);
        const engine::Size content = piece->getContentSize();
        // The content size follows the new texture rectangle, so the scales are worked out after
        // setTextureRect; an empty size is skipped to avoid dividing by zero.
        if (content.height > 0.0f) piece->setScaleY(bandHeight / content.height);
        if (content.width > 0.0f) {
            if (i == 0) piece->setScaleX((place.x - left) / content.width);
            if (i == 1) piece->setScaleX((topSize.width - (place.x - left)) / content.width);
        }
        mTopNode->addChild(piece, kTopStripeZ);
    }
}

// Replaces everything that belongs to one run. Hero and tunnel go before the world, because their
// bodies live in it. Called from init for the first run and from reset for later ones, so hero,
// tunnel and ledge may be null on entry.
void Game::recreatePhysicScene() {
    mPowers->clearDrilling();
    mGameTime = 0.0f;
    mKoTimer = 0.0f;

    if (mHero) {
        // Cleanup is requested so that the hero's own cleanup runs, which also takes the drill
        // particles out of the world node.
        mHero->removeFromParentAndCleanup(true);
        mHero = nullptr;
    }
    if (mTunnel) {
        mTunnel->clear();
        mTunnel->removeFromParentAndCleanup(true);
        mTunnel = nullptr;
    }
    // The ledge body dies with the world. A pointer kept here would make destroyStartLedge pass a
    // dead body to the new world.
    mStartLedge = nullptr;
    mWorld.reset();

    mWorld = std::make_unique<b2World>(b2Vec2(0.0f, kGravityY));
    mWorld->SetAllowSleeping(true);
    // At the hero's top vertical speed of 25 m/s a body moves about 0.42 m in one step; continuous
    // collision keeps it from passing through thin static shapes.
    mWorld->SetContinuousPhysics(true);
    // The world keeps just the pointer, so the listener is a member of Game and is shared by
    // successive worlds.
    mWorld->SetContactListener(&mContactListener);
    // These nodes are not rebuilt, so whatever hid them during the last run has to be undone here.
    mTopNode->setVisible(true);
    if (mPipeSprite) mPipeSprite->setVisible(true);
    mWorldNode->setPosition(engine::Vec2(0.0f, 0.0f));

    const engine::Vec2 pipe = positionOf(mPipeSprite);
    const engine::Size pipeSize = NodeUtils::drawnSize(mPipeSprite);
    b2BodyDef ledgeDef;
    ledgeDef.type = b2_staticBody;
    ledgeDef.position.Set(pipe.x * kMetresPerPoint, pipe.y * kMetresPerPoint);
    mStartLedge = mWorld->CreateBody(&ledgeDef);
    b2PolygonShape ledgeBox;
    // SetAsBox takes half sizes: the ledge is as wide as the pipe and 90% of its height. Its top
    // lies 0.45 pipe heights above the pipe's centre and the start point 1.2, so the pelvis starts
    // 0.75 pipe heights above the ledge.
    ledgeBox.SetAsBox(pipeSize.width * 0.5f * kMetresPerPoint, pipeSize.height * kLedgeHalfHeight * kMetresPerPoint);
    b2FixtureDef ledgeFixture;
    ledgeFixture.shape = &ledgeBox;
    ledgeFixture.density = 0.0f;
    // Box2D copies the shape into the fixture, so the local box may go out of scope.
    mStartLedge->CreateFixture(&ledgeFixture);

    b2BodyDef sidesDef;
    sidesDef.type = b2_staticBody;
    sidesDef.position.Set(0.0f, pipe.y * kMetresPerPoint);
    b2Body* sides = mWorld->CreateBody(&sidesDef);
    // Each side box takes 55% of the total free width, a little more than the half beside a
    // centred pipe. With a 320-point window and an 80-point pipe, 240 points are free and each box
    // is 132 wide, reaching 12 points behind the pipe. Once the ledge is destroyed, an opening of
    // 320 - 264 = 56 points remains.
    const float halfWidth = (mWinSize.width - pipeSize.width) * kSideBoxGapShare * kMetresPerPoint * 0.5f;
    const float halfHeight = pipeSize.height * 0.5f * kMetresPerPoint;
    // The body sits at x 0, so these centres are plain world x values: one box against the left
    // edge of the window, one against the right.
    for (float centreX : {halfWidth, mWinSize.width * kMetresPerPoint - halfWidth}) {
        b2PolygonShape box;
        box.SetAsBox(halfWidth, halfHeight, b2Vec2(centreX, 0.0f), 0.0f);
        b2FixtureDef boxFixture;
        boxFixture.shape = &box;
        boxFixture.density = 0.0f;
        sides->CreateFixture(&boxFixture);
    }

    mHero = Blixo::create(mWorld.get());
    mHero->setPosition(mStartPoint);
    mWorldNode->addChild(mHero, kHeroZ);
    mHero->curl();

    // Read after setPosition, so the camera starts level with the hero.
    mCameraY = mHero->getPositionY();
    mCameraSpeed = kCameraStartSpeed;
    mSavedSpeed = kCameraStartSpeed;

    mTunnel = Tunnel::create(mWorld.get());
    mWorldNode->addChild(mTunnel, kTunnelZ);

    // With dt 0 neither the speed nor cameraY advances; the call brings sprites, world node,
    // background and tunnel in line with the new scene before the first frame.
    updateCamera(0.0f);
    updateCamera(0.0f);
}

// Runs as many whole steps as the collected time holds and leaves the rest in the caller's
// remainder. From an empty remainder a frame of 0.04 s makes two steps and keeps about 0.0067 s.
// There is no upper limit, so a frame of half a second runs about 30 steps in a row.
void Game::stepPhysics(float dt, float& remainder) {
    remainder += dt;
    while (remainder >= kPhysicsStep) {
        // Box2D clears the forces after each step by default, so the standing forces have to be
        // set again inside the loop.
        mHero->applyStepForces();
        mWorld->Step(kPhysicsStep, kVelocityIterations, kPositionIterations);
        remainder -= kPhysicsStep;
    }
}

// Makes at most one state change per frame. The dying and continue paths leave their states from
// updateDying, updateReviving and pressedContinueButton.
void Game::update(float dt) {
    switch (mState) {
        case RunState::ItemSelection:
            RunScreens::pushItemPopup();
            // Set while the pop-up is being pushed, so the run is announced on the next update
            // this layer gets.
            mState = RunState::Starting;
            break;
        case RunState::Starting:
            // Observers of the priority notification are told before those of the plain one;
            // onGameOver keeps the same order at the end of a run.
            postNotification("OnRunStartPriority");
            postNotification("OnRunStart");
            ++mRunsStarted;
            mState = RunState::Playing;
            setTutorialMode(true);
            break;
        case RunState::Playing:
            updatePlaying(dt);
            break;
        case RunState::Dying:
            updateDying(dt);
            break;
        case RunState::Reviving:
            updateReviving(dt);
            break;
        // Nothing runs here: the flash's actions call reset and onRestartFinished, which ends this
        // state.
        case RunState::Restarting:
            break;
    }
}

void Game::updatePlaying(float dt) {
    mGameTime += dt;
    if (mKoTimer > 0.0f) {
        mKoTimer -= dt;
        // With 4.5 of the 6 seconds left the progress is (1 - 0.75) * 100 = 25. The timer is
        // clamped so that the last frame, which may take it below zero, shows exactly 100.
        mHud->setKnockOutProgress((1.0f - std::max(mKoTimer, 0.0f) / kKnockOutTime) * 100.0f);
        if (mKoTimer <= 0.0f) {
            mKoTimer = 0.0f;
            mHero->curl();
            mHud->hideHeadBumpMessage();
        }
    }
    // Physics goes before the camera, because updateCamera reads where the bodies have ended up.
    stepPhysics(dt, mPlayingRemainder);
    updateCamera(dt);
    mHud->updateCoins();
    ObjectivesManager::getInstance()->update(dt);
    AchievementManager::getInstance()->update(dt);

    // The hero dies when he leaves through the top: the camera has sunk so far that his pelvis is
    // more than the death margin above the window.
    const engine::Vec2 onScreen = mHero->convertToWorldSpace(engine::Vec2(0.0f, 0.0f));
    if (onScreen.y - kDeathMargin > mWinSize.height) {
        // The tutorial holds the camera still, so it has to end for the dying glide to move.
        mHud->setTutorialMode(false);
        mDyingTimer = kDyingGlideTime;
        mState = RunState::Dying;
        // updateDying sets the speed to zero, so it is kept here for a continue.
        mSavedSpeed = mCameraSpeed;
    }
}

// Lets the hero follow his bodies first, then moves the camera, places the world node and finally
// hands the new view to the tunnel. Each later part uses the result of the one before.
void Game::updateCamera(float dt) {
    mHero->update(dt);
    if (!mHud->isTutorialActive() && !mPowers->isDrilling()) {
        mCameraSpeed = std::min(mCameraSpeed + kCameraAcceleration * dt, kCameraMaxSpeed);
        mCameraY -= mCameraSpeed * dt;
    }
    // cameraY can only go down: a hero who bounces up does not pull the camera back. During the
    // tutorial and while drilling this line alone moves it.
    mCameraY = std::min(mCameraY, mHero->getPositionY());

    // With a window 480 high and cameraY at -1000 the node goes to 240 + 1000 = 1240, which shows
    // world y -1000 at screen y 240. The target is worked out afresh each frame, so shake offsets
    // do not add up.
    engine::Vec2 target(0.0f, mWinSize.height / 2.0f - mCameraY);
    if (mShaking) {
        mShakeTimer -= dt;
        if (mShakeTimer > 0.0f) {
            target.x += Utils::generateFloat(-kShakeAmplitude, kShakeAmplitude);
            target.y += Utils::generateFloat(-kShakeAmplitude, kShakeAmplitude);
        } else {
            mShaking = false;
        }
    }
    mWorldNode->setPosition(target);
    // Uses the node's final y, shake included, so the dirt shakes together with the world.
    if (mBackgroundSprite)
        mBackgroundSprite->setTextureRect(
            engine::Rect(0.0f, mWorldNode->getPositionY(), mBackgroundSprite->getContentSize().width, mWinSize.height));

    mPowers->endDrillingWhenCovered();

    mTunnel->updateTunnel(dt, tunnelView(mWorldNode->getPositionY(), mWinSize));
}

// Turns the node's y into world coordinates. For node y 1240 and a window of 320 by 480 the result
// starts at (0, -1240), the world point at the screen's bottom left, and is 320 wide and 1.5 * 480
// + 60 = 780 high.
engine::Rect Game::tunnelView(float worldNodeY, const engine::Size& window) {
    return engine::Rect(0.0f, -worldNodeY, window.width, kViewHeightFactor * window.height + kViewExtraHeight);
}

// Works in two phases: first the camera glide, then the wait for a continue. Ending the glide
// zeroes both conditions of the first branch, so later frames go straight to the wait.
void Game::updateDying(float dt) {
    if (mCameraSpeed > 0.0f && mDyingTimer > 0.0f) {
        updateCamera(dt);
        mDyingTimer -= dt;
        if (mDyingTimer <= 0.0f) {
            mDyingTimer = 0.0f;
            mCameraSpeed = 0.0f;
            spawnDeathParticles();
            mHud->showContinueButton();
            mGameOverDelay = kGameOverDelay;
            // The knock-out is counted down only in updatePlaying, so one still running is ended
            // here; otherwise it would carry on after a continue.
            if (mKoTimer > 0.0f) {
                mKoTimer = 0.0f;
                mHero->curl();
                mHud->hideHeadBumpMessage();
            }
            AudioManager::getInstance()->playSFX(kDieSound);
        }
        return;
    }
    mGameOverDelay -= dt;
    if (mGameOverDelay > 0.0f) return;
    // When the offer runs out the button is hidden first, and the game is over only in a later
    // frame that finds no button. A button still running an action is left to finish it.
    engine::Node* button = mHud->getContinueButton();
    if (!button) {
        // The run-end observers are notified inside this call, so the saves that follow include
        // what they changed.
        onGameOver();
        ObjectivesManager::getInstance()->saveState();
        AchievementManager::getInstance()->saveProgress();
        if (!mGameOverScreenShown) restart();
    } else if (button->numberOfRunningActions() == 0) {
        mHud->hideContinueButton();
    }
}

// Added to the layer and not the world node, so both effects stay at the top edge of the screen,
// where the hero left it.
void Game::spawnDeathParticles() {
    const engine::Vec2 topCentre(mWinSize.width / 2.0f, mWinSize.height);
    if (ParticleDeathPuff* puff = ParticleDeathPuff::particleWithCount(kDeathPuffParticles)) {
        puff->setAutoRemoveOnFinish(true);
        puff->setPosition(topCentre);
        addChild(puff, kDeathPuffZ);
    }
    if (ParticleDeathSparkle* sparkle = ParticleDeathSparkle::particleWithCount(kDeathSparkleParticles)) {
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setPosition(topCentre);
        addChild(sparkle, kDeathSparkleZ);
    }
}

void Game::pressedContinueButton(engine::Ref*) {
    // Disabled before anything else, so a second tap cannot spend another continue. If the store
    // opens instead, onEnterTransitionDidFinish enables it again.
    if (engine::MenuItem* button = mHud->getContinueButton()) button->setEnabled(false);
    const int continues = ContinueCount::get();
    if (continues < 1) {
        RunScreens::pushStore(RunScreens::kPowerupsTab);
        return;
    }
    ContinueCount::set(continues - 1);
    mHud->hideContinueButton();
    mWorld->ClearForces();
    mState = RunState::Reviving;

    mPowers->startDrilling(kContinueDrillDistance, mHero->getPositionY());
    mHero->setDrillPower(true);
    startShake(kContinueShakeTime);
    // A saved speed of 90 gives 50; one of 45 would give 5 and is raised to the starting 15. The
    // camera uses the value once the drilling has ended.
    mCameraSpeed = std::max(mSavedSpeed - kContinueSpeedDrop, kCameraStartSpeed);
}

// Like updatePlaying but without the death test: the hero may still be above the screen where he
// died, and the test would end the run again at once.
void Game::updateReviving(float dt) {
    stepPhysics(dt, mRevivingRemainder);
    updateCamera(dt);
    mHud->updateCoins();
    ObjectivesManager::getInstance()->update(dt);
    if (!mPowers->isDrilling()) mState = RunState::Playing;
}

int Game::metresForFall(float points) {
    return static_cast<int>(std::floor(std::fabs(points) * kMetresPerPoint + kScoreRounding));
}

// 37 m score 518. The added 0.49 also absorbs a product that floating point leaves just below a
// whole number.
int Game::distanceScoreFor(int metres) {
    return static_cast<int>(std::floor(static_cast<float>(metres) * kDistanceScoreFactor + kScoreRounding));
}

int Game::coinsScoreFor(int coins) {
    return static_cast<int>(std::floor(static_cast<float>(coins) * kCoinScoreFactor + kScoreRounding));
}

int Game::getDistance() const {
    return mHero ? metresForFall(mStartPoint.y - mHero->getPositionY()) : 0;
}

void Game::onGameOver() {
    // The run's result as the game-over screen shows it; the record lives only while the
    // run-end observers get it.
    const int coins = CoinManager::getInstance()->getIngameCoinAmount();
    const int metres = getDistance();
    GameStats stats;
    stats.setCoinAmount(coins);
    stats.setDistance(metres);
    stats.setCoinsScore(coinsScoreFor(coins));
    stats.setDistanceScore(distanceScoreFor(metres));
    postNotification("OnRunEndPriority");
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnRunEnd", &stats);
    mGameOverScreenShown = RunScreens::pushGameOver(coins, metres, stats.getCoinsScore(), stats.getDistanceScore());
    // Makes the layer restart when it comes back from the game-over screen. Without that screen
    // updateDying calls restart itself, which clears the flag.
    mRestartPending = true;
    // Comes after the observers and the screen have had the amount.
    CoinManager::getInstance()->reset();
}

// Also runs when a screen pushed over the run closes. It either starts a pending restart or, if
// the hero is dying, enables the continue button and gives the full 4 s again, for instance after
// a visit to the store.
void Game::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Unscheduled first, so coming back to the layer does not leave two schedules.
    unscheduleUpdate();
    scheduleUpdate();
    if (mRestartPending) {
        restart();
    } else if (mState == RunState::Dying) {
        if (engine::MenuItem* button = mHud->getContinueButton()) button->setEnabled(true);
        mGameOverDelay = kGameOverDelay;
    }
}

void Game::restart() {
    mState = RunState::Restarting;
    mRestartPending = false;
    // Removing a flash that is still running, with cleanup, stops its sequence, so its reset
    // cannot fire in the middle of the new one.
    removeChildByTag(kFlashTag, true);
    engine::LayerColor* flash = engine::LayerColor::create(kFlashColor);
    addChild(flash, kFlashZ, kFlashTag);
    // Takes 0.25 + 0.01 + 0.25 = 0.51 s; reset is called at full opacity, so the rebuild is
    // hidden.
    flash->runAction(
        engine::Sequence::create(engine::FadeTo::create(kFlashFadeTime, 255),
                                 engine::CallFunc::create(this, engine::callFuncSelector(&Game::reset)),
                                 engine::DelayTime::create(kFlashHoldTime), engine::FadeTo::create(kFlashFadeTime, 0),
                                 engine::CallFunc::create(this, engine::callFuncSelector(&Game::onRestartFinished))));
}

void Game::reset() {
    CoinManager::getInstance()->reset();
    mHud->updateCoins();
    // Letter mode ends with its run (and a word completed just before the end is spent), so
    // the next run starts with an empty column and a closed tunnel.
    if (mPowers->isLetterMode() || BlixoLettersManager::getInstance()->hasAllLetters()) mPowers->setBlixoMode(false);
    recreatePhysicScene();
    mHud->removeHeadBumpMessage();
    mHud->resetBlixoLetters(false);
    mHud->hideStretchButton(true);
}

void Game::onRestartFinished() {
    removeChildByTag(kFlashTag, true);
    // The flash ends inside the action step, before this frame's update: the update pushes the
    // item pop-up, so the run's start is announced only once the pop-up has closed.
    mState = RunState::ItemSelection;
}

void Game::onHeadBump(engine::Ref*) {
    if (mHud->isTutorialActive()) return;
    // The hero hangs limp for the whole knock-out. Another bump meanwhile sets the timer back to
    // the full 6 s.
    mHero->idle();
    startShake(kHeadBumpShakeTime);
    mKoTimer = kKnockOutTime;
    mHud->showHeadBumpMessage();
    AudioManager::getInstance()->playSFX(kBreakNeckSound);
}

// Returns true only for the call that removes the ledge. Box2D does not allow bodies to be
// destroyed during a step, so this must not be called from a contact callback.
bool Game::destroyStartLedge() {
    if (!mStartLedge) return false;
    mWorld->DestroyBody(mStartLedge);
    mStartLedge = nullptr;
    return true;
}

// A new shake replaces the time left of the old one, even when it is shorter.
void Game::startShake(float seconds) {
    mShaking = true;
    mShakeTimer = seconds;
}

// True only while this layer is the first child of the running scene and no scene change is
// waiting. The back key and a lost focus both go through pressedPause, so this check keeps a pause
// screen from being pushed over another screen.
bool Game::isTopScreen() const {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Scene* running = director->getRunningScene();
    return running && !director->getNextScene() && !running->getChildren().empty() &&
           running->getChildren().front() == this;
}

void Game::pressedPause(engine::Ref*) {
    if (isTopScreen()) RunScreens::pushPause();
}

void Game::keyBackClicked() {
    pressedPause(nullptr);
}

void Game::onLostFocus(engine::Ref*) {
    pressedPause(nullptr);
}

void Game::onExit() {
    // A key may be let go while another screen is on top, where this layer would miss it.
    mInput->releaseHeldKeys();
    engine::Layer::onExit();
}

void Game::onReturnToMainMenu(engine::Ref*) {
    // If the player comes back to this layer, onEnterTransitionDidFinish starts a new run instead
    // of resuming the old one.
    mRestartPending = true;
    // The achievements have counted the run given up (they observe before the run does).
    AchievementManager::getInstance()->saveProgress();
}

bool Game::onTouchBegan(engine::Touch*) {
    mInput->pressed();
    return true;
}

void Game::onTouchEnded(engine::Touch*) {
    mInput->released();
}

// Treated like a normal end, so a touch taken away by the system does not leave the press held.
void Game::onTouchCancelled(engine::Touch*) {
    mInput->released();
}

void Game::didAccelerate(const engine::Acceleration& acceleration) {
    engine::Layer::didAccelerate(acceleration);
    mInput->onAccelerometer(GameInput::tiltFromAcceleration(acceleration.x));
}
