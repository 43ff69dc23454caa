#pragma once

#include <box2d/box2d.h>

#include <memory>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace engine {
class Node;
class Scene;
class Sprite;
}  // namespace engine

class Tunnel;

/// A development screen for judging the tunnel by eye: a Box2D world holding only the tunnel,
/// on the run's backdrop, with a camera that descends at a steady speed and moves the world
/// node and the tunnel window the way the run controller does. A tap opens the tunnel (with
/// the letter-mode coin fill), the next one closes it again. The host starts it with
/// `--start tunnel`, after loading the game's sheets and sounds.
class TunnelScene : public engine::Layer {
public:
    /// Camera descent, points per second.
    static constexpr float kScrollSpeed = 120.0f;

    /// A new scene holding one TunnelScene layer.
    static engine::Scene* scene();
    static TunnelScene* create();
    /// Builds the world, the backdrop and the tunnel (the game's sheets are loaded already).
    bool init() override;
    /// Steps the world at a fixed 1/60 s, moves the camera down and updates the tunnel.
    void update(float dt) override;
    /// Toggles the tunnel open (with the coin fill) and closed.
    bool onTouchBegan(engine::Touch* touch) override;

    /// The tunnel shown (a child of the scene).
    Tunnel* getTunnel() const { return mTunnel; }
    /// World-node y shown at the vertical centre of the screen, points.
    float getCameraY() const { return mCameraY; }

    ~TunnelScene() override;

private:
    friend struct engine::Construction;
    TunnelScene();

    void updateCamera(float dt);

    std::unique_ptr<b2World> mWorld;
    engine::Node* mWorldNode = nullptr;
    engine::Sprite* mBackground = nullptr;
    Tunnel* mTunnel = nullptr;
    float mCameraY = 0.0f;
    float mStepRemainder = 0.0f;
    bool mOpen = false;
};
