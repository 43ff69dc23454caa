#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputDispatchers.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/MenuItem.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "foundation/Utils.h"
#include "run/Game.h"
#include "run/RunScreens.h"
#include "screens/Config.h"
#include "screens/GameScreens.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/HeadlessGL.h"

/// The game's screens as the player gets them: ScreensFixture with an offscreen GL view of
/// 640 x 960 points (high definition), the sheets loaded and every service started as at
/// start-up (Config::init), the run's screens installed, a seeded random generator.
class GameScreensFixture : public ScreensFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;
    static constexpr int kFramesPerSecond = 60;

    void SetUp() override {
        ScreensFixture::SetUp();
        // Queued notifications are delivered by the director of the test.
        engine::NotificationCenter::purgeNotificationCenter();
        engine::NotificationCenter::sharedNotificationCenter();
        mGL = std::make_unique<testsupport::HeadlessGL>(kWidth, kHeight);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
        engine::Director::getInstance()->getRenderer()->setRasterize(false);
        Config* config = Config::getInstance();
        ASSERT_TRUE(config->initPaths()) << "the built sheets are missing";
        ASSERT_TRUE(audio()->loadSoundsFrom("audio.plist"));
        config->init();
        mAudio->take();
        RunScreens::install(std::make_unique<GameScreens>());
        Utils::seedRandom(11);
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        RunScreens::install(nullptr);
        mGL.reset();
        ScreensFixture::TearDown();
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    /// Starts the director with `scene`, or puts it in place of the running one, and lets the
    /// switch happen.
    void show(engine::Scene* scene) {
        ASSERT_NE(scene, nullptr);
        if (director()->getRunningScene())
            director()->replaceAllWithScene(scene);
        else
            director()->runWithScene(scene);
        runFrames(1);
    }
    /// The first child of scene `index` of the stack (bottom 0) as a T, or null.
    template <class T>
    static T* layerOf(std::size_t index) {
        const std::vector<engine::Scene*>& stack = director()->getSceneStack();
        if (index >= stack.size() || stack[index]->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(stack[index]->getChildren().front());
    }
    /// The running scene's first child as a T, or null.
    template <class T>
    static T* topLayer() {
        engine::Scene* running = director()->getRunningScene();
        if (!running || running->getChildren().empty()) return nullptr;
        return dynamic_cast<T*>(running->getChildren().front());
    }
    static std::size_t stackSize() { return director()->getSceneStack().size(); }
    /// A run shown as the only screen, two frames in: the run controller.
    Game& startRun() {
        show(Game::scene());
        runFrames(2);
        Game* game = Game::getCurrentInstance();
        EXPECT_NE(game, nullptr);
        return *game;
    }

    /// A touch that begins and ends on the centre of `item` (in the same frame).
    static void tap(const engine::MenuItem* item) {
        ASSERT_NE(item, nullptr);
        const engine::Size& size = item->getContentSize();
        const engine::Vec2 centre = item->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height / 2.0f));
        engine::TouchDispatcher* touches = director()->getTouchDispatcher();
        touches->touchBegan(centre);
        touches->touchEnded(centre);
    }
    static void pressBack() { director()->getKeypadDispatcher()->dispatchBackClicked(); }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
};
