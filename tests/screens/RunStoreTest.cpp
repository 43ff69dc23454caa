// The run with the screens' own factories: the item pop-up before a later run, and the
// continue offer with no continues left, which opens the store; a continue bought there is
// usable as soon as the store has closed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/menu/Menu.h"
#include "pickups/ContinueCount.h"
#include "run/Blixo.h"
#include "run/Game.h"
#include "run/GameHud.h"
#include "run/RunPowers.h"
#include "run/RunScreens.h"
#include "screens/GameScreens.h"
#include "screens/ItemPopupScene.h"
#include "screens/StoreScene.h"
#include "tests/screens/StoreFixture.h"

namespace {

class RunStoreTest : public StoreFixture {
protected:
    void TearDown() override {
        RunScreens::install(nullptr);
        StoreFixture::TearDown();
    }

    /// A later run (not the first play) with the game's screens: the run scene replaces the
    /// base, the item pop-up comes up above it.
    Game& startLaterRun(const std::map<std::string, std::string>& entries) {
        std::map<std::string, std::string> all = entries;
        all["first_play"] = "0";
        start(all);
        RunScreens::install(std::make_unique<GameScreens>());
        engine::Director::getInstance()->replaceScene(Game::scene());
        runFrames(3);
        return *Game::getCurrentInstance();
    }
    /// Leaves the hero behind above the top of the screen and runs the dying glide until the
    /// continue offer shows.
    void dieAndWaitForTheOffer(Game& game) {
        game.setTutorialMode(false);
        const float worldY = game.getWorldNode()->getPositionY();
        const float winHeight = engine::Director::getInstance()->getWinSize().height;
        game.getHero()->setPosition(
            engine::Vec2(game.getHero()->getPositionX(), winHeight + Game::kDeathMargin + 50.0f - worldY));
        game.updatePlaying(0.0f);
        ASSERT_EQ(game.getState(), RunState::Dying);
        for (int i = 0; i < 400 && !continueButton(game); ++i) runFrames(1);
        runFrames(30);
        ASSERT_NE(continueButton(game), nullptr);
    }
    static FMButton* continueButton(Game& game) {
        return dynamic_cast<FMButton*>(game.getHud()->getHudMenu()->getChildByTag(GameHud::kContinueButtonTag));
    }
};

TEST_F(RunStoreTest, TheItemPopupComesBeforeALaterRunAndItsBackKeyStartsTheRunWithoutPowerups) {
    Game& game = startLaterRun({{"powerup_0_count", "1"}});
    ItemPopupScene* popup = runningLayer<ItemPopupScene>();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(stack().size(), 2u);
    EXPECT_EQ(game.getState(), RunState::Starting);
    popup->keyBackClicked();
    runFrames(12);
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(game.getState(), RunState::Playing);
    EXPECT_FALSE(game.getPowers().isDrilling());
    EXPECT_EQ(powerups(PowerupType::HeadStart), 1);
}

TEST_F(RunStoreTest, ATakenHeadStartDrillsTheRun) {
    Game& game = startLaterRun({{"powerup_0_count", "1"}});
    ItemPopupScene* popup = runningLayer<ItemPopupScene>();
    ASSERT_NE(popup, nullptr);
    press(popup->getItemButton(0));
    press(popup->getReadyButton());
    runFrames(12);
    EXPECT_EQ(stack().size(), 1u);
    EXPECT_EQ(game.getState(), RunState::Playing);
    EXPECT_TRUE(game.getPowers().isDrilling());
    EXPECT_FLOAT_EQ(game.getPowers().getDrillDistance(), static_cast<float>(PowerupManager::kHeadStartDistance));
    EXPECT_EQ(powerups(PowerupType::HeadStart), 0);
}

TEST_F(RunStoreTest, WithNoContinuesTheOfferOpensTheStoreAndAContinueBoughtThereIsUsableAtOnce) {
    Game& game = startLaterRun({{"ContinueCount", "0"}, {"CoinAmount", "6500"}});
    runningLayer<ItemPopupScene>()->keyBackClicked();
    runFrames(12);
    dieAndWaitForTheOffer(game);
    engine::Scene* run = engine::Director::getInstance()->getRunningScene();

    game.pressedContinueButton(nullptr);
    runFrames(20);
    StoreScene* store = runningLayer<StoreScene>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getCurrentTab(), StoreScene::TabType::Powerups);
    EXPECT_EQ(game.getState(), RunState::Dying) << "frozen under the store";
    press(store->getArticleButton(2));
    EXPECT_EQ(ContinueCount::get(), 1);
    EXPECT_EQ(wallet(), 0);

    store->keyBackClicked();
    runFrames(20);
    ASSERT_EQ(stack().size(), 1u);
    EXPECT_EQ(stack()[0], run);
    ASSERT_NE(continueButton(game), nullptr);
    EXPECT_TRUE(continueButton(game)->isEnabled());
    EXPECT_GT(game.getGameOverDelayLeft(), 3.0f) << "a fresh four seconds";
    game.pressedContinueButton(nullptr);
    EXPECT_EQ(game.getState(), RunState::Reviving);
    EXPECT_EQ(ContinueCount::get(), 0);
}

}  // namespace
