#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "pickups/CoinManager.h"
#include "pickups/PowerupManager.h"
#include "screens/Config.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/HeadlessGL.h"
#include "ui/FMButton.h"

/// The screens that spend coins, on the configuration's services as the game starts them: an
/// offscreen view of 640 x 960 points (nothing rasterized), the built sheets, the save store of
/// a temporary data folder (filled with `start` first), and a plain base scene running, as the
/// screen that opens them.
class StoreFixture : public ScreensFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        ScreensFixture::SetUp();
        mGL = std::make_unique<testsupport::HeadlessGL>(640, 960);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
        engine::Director::getInstance()->getRenderer()->setRasterize(false);
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        mGL.reset();
        ScreensFixture::TearDown();
    }

    /// Stores `entries`, starts the services and runs a base scene.
    void start(const std::map<std::string, std::string>& entries = {}) {
        if (!entries.empty()) storeEntries(entries);
        Config* config = Config::getInstance();
        ASSERT_TRUE(config->initPaths());
        config->init();
        mBase = engine::Scene::create();
        mBase->addChild(engine::Layer::create());
        engine::Director::getInstance()->runWithScene(mBase);
        runFrames(1);
    }

    /// Pushes `scene` and runs `frames` frames.
    void push(engine::Scene* scene, int frames = 1) {
        ASSERT_NE(scene, nullptr);
        engine::Director::getInstance()->pushScene(scene);
        runFrames(frames);
    }

    /// The first layer of type T of the running scene, or null.
    template <class T>
    static T* runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        if (!scene) return nullptr;
        for (engine::Node* child : scene->getChildren())
            if (auto* layer = dynamic_cast<T*>(child)) return layer;
        return nullptr;
    }
    static const std::vector<engine::Scene*>& stack() { return engine::Director::getInstance()->getSceneStack(); }

    static int wallet() { return CoinManager::getInstance()->getCoinAmount(); }
    static int powerups(PowerupType type) { return PowerupManager::getInstance()->getPowerup(type)->getCount(); }
    /// Presses `button` as a touch ending on it does.
    static void press(FMButton* button) {
        ASSERT_NE(button, nullptr);
        button->selected();
        button->unselected();
        button->activate();
    }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
    engine::Scene* mBase = nullptr;
};
