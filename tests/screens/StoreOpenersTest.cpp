// The store over the screens that open it: the main menu and the game-over screen push it
// through the run's factories, it covers them while it is in, and going back leaves the stack as
// it was with the opener taking touches again. Its free-coins button without a connection shows
// the no-connection notice above it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/menu/Menu.h"
#include "engine/scene/Scene.h"
#include "pickups/PowerupManager.h"
#include "screens/GameOverScene.h"
#include "screens/MainMenuScene.h"
#include "screens/StoreScene.h"
#include "tests/screens/GameScreensFixture.h"
#include "ui/FMButton.h"
#include "ui/MessageBox.h"

namespace {

class StoreOpenersTest : public GameScreensFixture {
protected:
    /// The store on top after `open`, slid in, with the scenes below it blocked.
    StoreScene* storeOnTop() {
        runFrames(20);
        StoreScene* store = topLayer<StoreScene>();
        EXPECT_NE(store, nullptr);
        if (!store) return nullptr;
        EXPECT_EQ(store->getCurrentTab(), StoreScene::TabType::Powerups);
        EXPECT_TRUE(director()->getRunningScene()->getBlockDrawing());
        return store;
    }
    /// Leaves the store with the back key and checks that `before` is the stack again.
    void backTo(const std::vector<engine::Scene*>& before) {
        pressBack();
        runFrames(20);
        EXPECT_EQ(director()->getSceneStack(), before);
    }
};

TEST_F(StoreOpenersTest, FromTheMainMenuAndBack) {
    show(MainMenuScene::scene());
    MainMenuScene* menu = topLayer<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    runFrames(40);
    const std::vector<engine::Scene*> before = director()->getSceneStack();
    menu->pressedStore(nullptr);
    StoreScene* store = storeOnTop();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(stackSize(), 2u);
    backTo(before);
    ASSERT_EQ(topLayer<MainMenuScene>(), menu);
    EXPECT_TRUE(menu->getMenu()->isTouchEnabled());
}

TEST_F(StoreOpenersTest, FromTheGameOverScreenAndBack) {
    show(engine::Scene::create());
    director()->pushScene(GameOverScene::scene(0, 10, 0, 140));
    runFrames(60);
    GameOverScene* screen = topLayer<GameOverScene>();
    ASSERT_NE(screen, nullptr);
    const std::vector<engine::Scene*> before = director()->getSceneStack();
    screen->pressedStore(nullptr);
    ASSERT_NE(storeOnTop(), nullptr);
    EXPECT_EQ(stackSize(), 3u);
    backTo(before);
    ASSERT_EQ(topLayer<GameOverScene>(), screen);
    EXPECT_TRUE(screen->getMenu()->isTouchEnabled());
}

TEST_F(StoreOpenersTest, FreeCoinsWithoutAConnectionShowTheNoConnectionNoticeAboveTheStore) {
    show(MainMenuScene::scene());
    runFrames(40);
    topLayer<MainMenuScene>()->pressedStore(nullptr);
    StoreScene* store = storeOnTop();
    ASSERT_NE(store, nullptr);
    store->pressedFreeCoins(nullptr);
    runFrames(2);
    MessageBox* notice = topLayer<MessageBox>();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getTitle(), "No Connection");
    EXPECT_EQ(stackSize(), 3u);
    runFrames(32);
    pressBack();
    runFrames(10);
    EXPECT_EQ(topLayer<StoreScene>(), store) << "the notice only closes";
    EXPECT_TRUE(director()->getRunningScene()->getBlockDrawing()) << "the store covers the menu again";
}

}  // namespace
