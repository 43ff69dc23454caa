/*
 * Shows the tunnel alone in a slowly descending view that a tap opens and closes. init builds the
 * physics world first, because the tunnel is created with a pointer to it. Each frame, update
 * advances the physics and then lowers mCameraY, from which updateCamera derives the world node's
 * position, the background's scroll and the tunnel's window.
 */
#include "run/TunnelScene.h"

#include <GLES2/gl2.h>

#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "foundation/GameAssets.h"
#include "run/Game.h"
#include "run/Tunnel.h"

// The camera follows the run controller's conventions: the world node sits at
// (0, window height / 2 - cameraY), the dirt background scrolls by its texture rectangle, and
// the tunnel's window is the run's (Game::tunnelView); the physics steps as the run's do. It
// starts with the surface at the top edge of the screen.

namespace {

constexpr int kBackdropZ = -1;
constexpr int kBackgroundZ = 0;
constexpr int kWorldNodeZ = 1;
constexpr int kTunnelZ = 1;

}  // namespace

TunnelScene::TunnelScene() = default;

TunnelScene::~TunnelScene() {
    // The tunnel must go before the world it was created with; left to the base class, it would
    // outlive mWorld. mTunnel is null when init stopped early.
    if (mTunnel != nullptr) {
        mTunnel->clear();
        mTunnel->removeFromParentAndCleanup(true);
    }
    mWorld.reset();
}

engine::Scene* TunnelScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    if (TunnelScene* layer = create()) scene->addChild(layer);
    return scene;
}

TunnelScene* TunnelScene::create() {
    return engine::createAutoreleased<TunnelScene>();
}

bool TunnelScene::init() {
    if (!Layer::init()) return false;
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    addChild(engine::LayerColor::create(Game::kBackdropColor), kBackdropZ);
    mBackground = engine::Sprite::create(GameAssets::convertFilename(GameAssets::kDirtBackground));
    if (mBackground != nullptr) {
        // Vertical repeat lets the texture rectangle move past the image's height as the camera
        // descends.
        mBackground->getTexture()->setTexParameters(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE, GL_REPEAT);
        mBackground->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        mBackground->setPosition(win.width * 0.5f, 0.0f);
        addChild(mBackground, kBackgroundZ);
    }

    mWorldNode = engine::Node::create();
    mWorldNode->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(mWorldNode, kWorldNodeZ);

    mWorld = std::make_unique<b2World>(b2Vec2(0.0f, Game::kGravityY));
    mWorld->SetAllowSleeping(true);
    mWorld->SetContinuousPhysics(true);
    mTunnel = Tunnel::create(mWorld.get());
    if (mTunnel == nullptr) return false;
    mWorldNode->addChild(mTunnel, kTunnelZ);

    // Puts y = 0 at the top edge: with a height of 480, mCameraY is -240 and the node's y is 240 +
    // 240 = 480.
    mCameraY = -win.height * 0.5f;
    updateCamera(0.0f);
    updateCamera(0.0f);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void TunnelScene::update(float dt) {
    mStepRemainder += dt;
    // Leftover time carries over to the next frame: with a 1/60 s step, a dt of 0.04 runs two
    // steps and keeps about 0.0067 s.
    while (mStepRemainder >= Game::kPhysicsStep) {
        mWorld->Step(Game::kPhysicsStep, Game::kVelocityIterations, Game::kPositionIterations);
        mStepRemainder -= Game::kPhysicsStep;
    }
    mCameraY -= kScrollSpeed * dt;
    updateCamera(dt);
}

void TunnelScene::updateCamera(float dt) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    mWorldNode->setPosition(0.0f, win.height * 0.5f - mCameraY);
    if (mBackground != nullptr) {
        mBackground->setTextureRect(
            engine::Rect(0.0f, mWorldNode->getPositionY(), mBackground->getContentSize().width, win.height));
    }
    // Reads the node's position back, so it has to follow setPosition above.
    mTunnel->updateTunnel(dt, Game::tunnelView(mWorldNode->getPositionY(), win));
}

bool TunnelScene::onTouchBegan(engine::Touch* touch) {
    mOpen = !mOpen;
    if (mOpen) {
        mTunnel->openTunnel();
    } else {
        mTunnel->closeTunnel();
    }
    // mOpen is already flipped here, so coins fill only the opened tunnel.
    mTunnel->setFillWithCoins(mOpen);
    return true;
}
