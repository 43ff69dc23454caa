// The game-over screen: the coins credited once, the counting stages, the store's return,
// play again against home and the back key, and the run controller pushing it after a death.
#include <gtest/gtest.h>

#include <string>

#include "engine/menu/Menu.h"
#include "engine/scene/LayerColor.h"
#include "pickups/CoinManager.h"
#include "run/Game.h"
#include "screens/GameOverScene.h"
#include "screens/ItemPopupScene.h"
#include "screens/MainMenuScene.h"
#include "tests/screens/GameScreensFixture.h"
#include "ui/NumberLabel.h"

namespace {

/// Frames of the panel's growth (0.5 s) and the first pause (0.25 s).
constexpr int kLandingFrames = 31;

// Drives a game-over screen frame by frame, pushed directly by a test or reached through a real
// death in a run. The labels lag behind the wallet on purpose, so the tests check the credited
// amount and the shown amount separately.
class GameOverSceneTest : public GameScreensFixture {
protected:
    static CoinManager* wallet() { return CoinManager::getInstance(); }
    /// A game-over screen pushed over a plain screen.
    GameOverScene* pushGameOver(int coins, int meters, int coinScore, int distanceScore) {
        // A scene is pushed over a running one, so a plain scene is shown first when the director
        // has none.
        if (!director()->getRunningScene()) show(engine::Scene::create());
        director()->pushScene(GameOverScene::scene(coins, meters, coinScore, distanceScore));
        // Lets the push take effect, since topLayer reads the running scene. This frame already
        // counts towards the landing, which is why callers go on with kLandingFrames - 1.
        runFrames(1);
        GameOverScene* screen = topLayer<GameOverScene>();
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    /// Runs frames until `screen` reaches `stage`; the frames it took.
    int runToStage(GameOverScene* screen, int stage, int limit = 600) {
        // Compares with >= so that a stage passed within a single frame still ends the wait; this
        // relies on the stage constants rising in order. The default limit of 600 frames is 10 s
        // at 60 frames per second.
        return runUntil([&] { return screen->getStage() >= stage; }, limit);
    }
};

TEST_F(GameOverSceneTest, CreditsTheCoinsOnceSubmitsTheTotalAndCountsUpOneAfterAnother) {
    // Five coins beforehand keep the old balance (5), the run's coins (12) and the new balance
    // (17) distinguishable in the checks.
    wallet()->addCoins(5);
    GameOverScene* screen = pushGameOver(12, 30, 120, 420);
    EXPECT_EQ(wallet()->getCoinAmount(), 17) << "credited at once";
    EXPECT_EQ(storedValue("CoinAmount"), "17") << "and saved";
    EXPECT_EQ(screen->getTotalScore(), 540);
    EXPECT_EQ(screen->getBalanceLabel()->getString(), "5") << "the old balance shows first";
    EXPECT_EQ(screen->getTotalLabel()->getString(), "0");
    ASSERT_NE(screen->getMissions(), nullptr) << "the missions panel";
    EXPECT_EQ(screen->getMissions()->getParent(), screen->getPanel());

    runFrames(kLandingFrames - 1);
    EXPECT_FLOAT_EQ(screen->getPanel()->getScale(), 1.0f);
    EXPECT_EQ(screen->getDimLayer()->getOpacity(), GameOverScene::kDimOpacity);
    EXPECT_EQ(screen->getStage(), GameOverScene::kStageFirstPause);
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "0") << "nothing counts while the panel lands";

    const int pause = runToStage(screen, GameOverScene::kStageCoins);
    EXPECT_NEAR(pause, 15, 1) << "a pause of 0.25 s";
    // Stops halfway through the coins' 60 frames, the moment when a distance counting in parallel
    // would already show. These 30 frames are added back to coinsFrames below.
    runFrames(30);
    EXPECT_EQ(screen->getDistanceLabel()->getString(), "0") << "the distance waits its turn";
    const int coinsFrames = runToStage(screen, GameOverScene::kStageSecondPause);
    EXPECT_NEAR(coinsFrames + 30, 60, 2) << "the coins take 1 s";
    EXPECT_EQ(screen->getCoinsLabel()->getString(), "=12");
    EXPECT_EQ(screen->getTotalLabel()->getString(), "120") << "the total to the coin score";
    EXPECT_EQ(screen->getBalanceLabel()->getString(), "17");

    // The second pause is run off separately, so that distanceFrames measures the distance stage
    // alone. During it the total climbs from 120 by the remaining 420 to 540.
    runToStage(screen, GameOverScene::kStageDistance);
    const int distanceFrames = runToStage(screen, GameOverScene::kStageDone);
    EXPECT_NEAR(distanceFrames, 60, 2) << "the distance and the rest of the total take 1 s";
    EXPECT_EQ(screen->getDistanceLabel()->getString(), "30 M");
    EXPECT_EQ(screen->getTotalLabel()->getString(), "540");

    // The store above and back: no second credit, no new count.
    director()->pushScene(engine::Scene::create());
    runFrames(2);
    // 17 - 7 leaves 10; a second credit of the 12 coins on return would make it 22.
    wallet()->addCoins(-7);  // bought something
    director()->popScene();
    runFrames(1);
    EXPECT_EQ(screen->getStage(), GameOverScene::kStageDone) << "the stages do not restart";
    EXPECT_EQ(wallet()->getCoinAmount(), 10);
    runFrames(40);
    EXPECT_EQ(screen->getBalanceLabel()->getString(), "10") << "the balance counts down to the wallet";
    EXPECT_EQ(screen->getTotalLabel()->getString(), "540");
    EXPECT_EQ(storedValue("CoinAmount"), "10");
}

TEST_F(GameOverSceneTest, AnEmptyRunStillPassesEveryStageSoonAfterLanding) {
    GameOverScene* screen = pushGameOver(0, 0, 0, 0);
    runFrames(kLandingFrames - 1);
    // With nothing to count, the 33 frames allowed below have room for the short pauses but not
    // for even one count of 60 frames.
    const int frames = runToStage(screen, GameOverScene::kStageDone, 120);
    EXPECT_LE(frames, 33) << "within about 0.5 s after the landing";
    EXPECT_EQ(screen->getStage(), GameOverScene::kStageDone);
    for (NumberLabel* label : {screen->getBalanceLabel(), screen->getTotalLabel(), screen->getCoinsLabel()})
        EXPECT_EQ(label->getNumber(), 0.0f);
    EXPECT_EQ(wallet()->getCoinAmount(), 0);
}

TEST_F(GameOverSceneTest, TheBackKeyGoesHomeOnceTheScreenHasEntered) {
    show(engine::Scene::create());
    engine::Scene* scene = GameOverScene::scene(3, 4, 30, 56);
    ASSERT_NE(scene, nullptr);
    auto* screen = dynamic_cast<GameOverScene*>(scene->getChildren().front());
    ASSERT_NE(screen, nullptr);
    // The scene is built by hand and not yet pushed, because pushGameOver would return only after
    // the screen had entered.
    screen->keyBackClicked();  // before the entry hook: ignored
    EXPECT_TRUE(screen->willPlayAgain());
    director()->pushScene(scene);
    runFrames(1);
    ASSERT_EQ(topLayer<GameOverScene>(), screen);
    pressBack();  // the panel is still growing: home already
    EXPECT_FALSE(screen->willPlayAgain());
    // The stack must be down to one scene by now: both the plain scene and the game-over scene are
    // replaced, not just the top one popped.
    runFrames(10);
    EXPECT_EQ(stackSize(), 1u);
    runFrames(32);
    EXPECT_NE(topLayer<MainMenuScene>(), nullptr) << "home: only the new main menu";
    EXPECT_EQ(stackSize(), 1u);
}

TEST_F(GameOverSceneTest, ADeathWithoutAContinuePushesItAndPlayAgainStartsANewRun) {
    Game& game = startRun();
    wallet()->addCoins(4);
    wallet()->addIngameCoins(9);
    // Read back instead of assuming 9, so the sums below also hold if the run had coins of its
    // own.
    const int runCoins = wallet()->getIngameCoinAmount();
    game.setCameraSpeed(40.0f);
    // A point 50 above the death margin over the top edge, given in screen coordinates and
    // converted to the world node's before the hero is placed there.
    const engine::Vec2 top(0.0f, kHeight + Game::kDeathMargin + 50.0f);
    game.getHero()->setPosition(game.getWorldNode()->convertToNodeSpace(top));
    runUntil([] { return topLayer<GameOverScene>() != nullptr; }, 20 * kFramesPerSecond);
    GameOverScene* screen = topLayer<GameOverScene>();
    ASSERT_NE(screen, nullptr) << "the glide, the offer, then the game-over screen";
    EXPECT_EQ(layerOf<Game>(0), &game);
    EXPECT_EQ(wallet()->getCoinAmount(), 4 + runCoins) << "the run's coins in the wallet";
    EXPECT_EQ(wallet()->getIngameCoinAmount(), 0);
    EXPECT_EQ(screen->getTotalScore(), Game::coinsScoreFor(runCoins) + Game::distanceScoreFor(game.getDistance()));
    // Runs through the whole landing; a repeated credit would show as 4 + 2 * runCoins.
    runFrames(kLandingFrames);
    EXPECT_EQ(wallet()->getCoinAmount(), 4 + runCoins) << "credited exactly once";

    // The counter is static and outlives a run, so the checks compare with this value taken before
    // the tap.
    const int runs = Game::getRunsStarted();
    // Picks the button by its position among the menu's children, so reordering the menu breaks
    // this step.
    tap(dynamic_cast<engine::MenuItem*>(screen->getMenu()->getChildren()[1]));  // play
    runFrames(10);
    ASSERT_EQ(topLayer<Game>(), &game) << "play again: the same run scene";
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_EQ(game.getState(), RunState::Restarting);
    runUntil([] { return topLayer<ItemPopupScene>() != nullptr; }, 2 * kFramesPerSecond);
    ItemPopupScene* popup = topLayer<ItemPopupScene>();
    ASSERT_NE(popup, nullptr) << "the item pop-up before the new run";
    EXPECT_EQ(Game::getRunsStarted(), runs) << "the new run waits for the pop-up";
    // Closing the pop-up is what releases the waiting run; until then the run count stays at its
    // old value.
    popup->keyBackClicked();
    runUntil([&] { return Game::getRunsStarted() > runs; }, 2 * kFramesPerSecond);
    EXPECT_EQ(Game::getRunsStarted(), runs + 1) << "a new run";
    EXPECT_EQ(wallet()->getCoinAmount(), 4 + runCoins);
}

}  // namespace
