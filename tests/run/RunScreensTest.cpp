// The screens the run pushes above itself (item pop-up, pause, game over, store): each comes from
// the installed factories and goes onto the director's stack at the moment the run asks for it;
// a factory that gives no scene leaves the run going on as without that screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "pickups/ContinueCount.h"
#include "run/RunScreens.h"
#include "tests/run/HudFixture.h"

namespace {

/// Factories that log each request and give a new empty scene, or none.
class RecordingScreens : public RunScreens {
public:
    // The log and the last-scene slot are borrowed from the fixture, so both must outlive the
    // installed factories.
    RecordingScreens(std::vector<std::string>* log, engine::Scene** last, bool give)
        : mLog(log), mLast(last), mGive(give) {}

    engine::Scene* createItemPopup() override { return make("item popup"); }
    engine::Scene* createPause() override { return make("pause"); }
    // All four numbers go into the log entry in argument order, so one string comparison also
    // catches swapped values.
    engine::Scene* createGameOver(int coins, int metres, int coinsScore, int distanceScore) override {
        return make("game over " + std::to_string(coins) + " " + std::to_string(metres) + " " +
                    std::to_string(coinsScore) + " " + std::to_string(distanceScore));
    }
    engine::Scene* createStore(int tab) override { return make("store " + std::to_string(tab)); }

private:
    // Logs before it decides what to give, so a request counts even when the answer is no scene.
    // The slot is overwritten on each request and becomes null in that case.
    engine::Scene* make(const std::string& what) {
        mLog->push_back(what);
        *mLast = mGive ? engine::Scene::create() : nullptr;
        return *mLast;
    }

    std::vector<std::string>* mLog;
    engine::Scene** mLast;
    bool mGive;
};

class RunScreensTest : public HudFixture {
protected:
    void TearDown() override {
        // The installed factories hold pointers to mLog and mLast, so they are taken out before
        // the fixture and those members are destroyed.
        RunScreens::install(nullptr);
        HudFixture::TearDown();
    }
    void installScreens(bool give) { RunScreens::install(std::make_unique<RecordingScreens>(&mLog, &mLast, give)); }

    static engine::Director* director() { return engine::Director::getInstance(); }
    /// Kills the hero and runs the glide, the offer and the button's pop-out until the run ends.
    void playToGameOver(Game& game, testsupport::NotificationRecorder& runEnds) {
        killHero(game, 40.0f);
        // Waits for the notification, not for a change of state: with a game-over screen on top
        // the run stays in Dying, and a wait on the state would use up all its frames.
        runUntil([&] { return runEnds.count() > 0; }, 1000);
        // A failed ASSERT returns from this helper alone; the calling test still goes on to its
        // own checks.
        ASSERT_EQ(runEnds.count(), 1);
    }

    std::vector<std::string> mLog;
    engine::Scene* mLast = nullptr;
};

TEST_F(RunScreensTest, PauseButtonBackKeyAndFocusLossPushThePauseScreenOnlyWhenTheRunIsOnTop) {
    installScreens(true);
    Game& game = startRunAfterTutorial();
    engine::Scene* run = director()->getRunningScene();
    game.pressedPause(nullptr);
    EXPECT_EQ(mLog, std::vector<std::string>{"pause"});
    // A push is deferred: the pause scene is next at once, but becomes the running scene with the
    // following frame.
    EXPECT_EQ(director()->getNextScene(), mLast);
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), mLast);
    EXPECT_EQ(director()->getSceneStack().size(), 2u);
    game.onLostFocus(nullptr);
    EXPECT_EQ(mLog.size(), 1u) << "a focus loss under the pause screen pushes nothing";

    director()->popScene();
    runFrames(1);
    ASSERT_EQ(director()->getRunningScene(), run);
    game.keyBackClicked();
    // The run is still the running scene here, since no frame has passed since the back key.
    // Looking at the running scene alone would therefore push a second pause screen.
    game.onLostFocus(nullptr);
    EXPECT_EQ(mLog, (std::vector<std::string>{"pause", "pause"})) << "a pause screen is already on its way";
    runFrames(1);
    director()->popScene();
    runFrames(1);
    ASSERT_EQ(director()->getRunningScene(), run);
    game.onLostFocus(nullptr);
    EXPECT_EQ(mLog, (std::vector<std::string>{"pause", "pause", "pause"}));
    // The stack already counts the pushed scene although no frame has run since the push.
    EXPECT_EQ(director()->getSceneStack().size(), 2u);
}

TEST_F(RunScreensTest, ItemPopupComesBeforeALaterRunAndAfterEveryRestartButNotBeforeTheFirstPlay) {
    installScreens(true);
    startRun();
    EXPECT_TRUE(mLog.empty()) << "the very first run skips the item pop-up";

    // From here on a start is no longer the first play, so the next one must ask for the pop-up.
    passFirstPlay();
    Game& game = startRun();
    EXPECT_EQ(mLog, std::vector<std::string>{"item popup"});
    EXPECT_EQ(director()->getRunningScene(), mLast);
    runFrames(10);
    EXPECT_EQ(game.getState(), RunState::Starting) << "the run waits under the pop-up";
    director()->popScene();
    runUntil([&] { return game.getState() == RunState::Playing; }, 5);
    EXPECT_EQ(game.getState(), RunState::Playing);

    // Taken before the restart to show when a run is counted: the number stays the same while the
    // pop-up is up and grows by one once play begins.
    const int runs = Game::getRunsStarted();
    game.restart();
    runUntil([&] { return game.getState() != RunState::Restarting; }, 100);
    EXPECT_EQ(mLog, (std::vector<std::string>{"item popup", "item popup"}));
    runFrames(10);
    EXPECT_EQ(director()->getRunningScene(), mLast);
    EXPECT_EQ(game.getState(), RunState::Starting) << "the next run waits under the pop-up too";
    EXPECT_EQ(Game::getRunsStarted(), runs);
    director()->popScene();
    runUntil([&] { return game.getState() == RunState::Playing; }, 5);
    EXPECT_EQ(Game::getRunsStarted(), runs + 1);
}

TEST_F(RunScreensTest, GameOverScreenShowsTheRunsResultAndTheNextRunWaitsForItsReturn) {
    installScreens(true);
    testsupport::NotificationRecorder runEnds("OnRunEnd");
    Game& game = startRunAfterTutorial();
    CoinManager::getInstance()->addIngameCoins(18);
    // Read back because the credited amount can differ from the 18 passed in, and read now because
    // the game over resets the balance to 0.
    const int coins = CoinManager::getInstance()->getIngameCoinAmount();
    playToGameOver(game, runEnds);
    // Read after the end, as the hero still moves while dying. The next run has not begun, so this
    // is still the finished run's distance.
    const int metres = game.getDistance();
    // The scores come from the game's own functions, so this checks that the right values reach
    // the screen in the right order, not the formulas themselves.
    const std::string expected = "game over " + std::to_string(coins) + " " + std::to_string(metres) + " " +
                                 std::to_string(Game::coinsScoreFor(coins)) + " " +
                                 std::to_string(Game::distanceScoreFor(metres));
    EXPECT_EQ(mLog, std::vector<std::string>{expected});
    EXPECT_EQ(director()->getRunningScene(), mLast);
    EXPECT_EQ(game.getState(), RunState::Dying);
    EXPECT_TRUE(game.isRestartPending());
    EXPECT_EQ(game.getChildByTag(Game::kFlashTag), nullptr) << "no flash while the game-over screen is up";

    director()->popScene();
    runFrames(1);
    EXPECT_EQ(game.getState(), RunState::Restarting);
    EXPECT_FALSE(game.isRestartPending());
}

TEST_F(RunScreensTest, ContinueWithoutContinuesOpensTheStoreOnItsPowerupsTabAndItsReturnRenewsTheOffer) {
    installScreens(true);
    ContinueCount::set(0);
    Game& game = startRunAfterTutorial();
    killHero(game, 30.0f);
    glideToEnd(game);
    runFrames(40);
    FMButton* button = hudButton(game, GameHud::kContinueButtonTag);
    ASSERT_NE(button, nullptr);
    game.pressedContinueButton(nullptr);
    EXPECT_EQ(mLog, std::vector<std::string>{"store 0"});
    // The button is off while the store is on its way, which keeps a second press from asking for
    // another store.
    EXPECT_FALSE(button->isEnabled());
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), mLast);

    // Stands for a continue gained in the store; without it the press below would find none again.
    ContinueCount::set(1);
    director()->popScene();
    runFrames(1);
    EXPECT_TRUE(button->isEnabled());
    // The offer is back at its full 4 seconds; the tolerance of one frame allows for the frame
    // that brought the run back.
    EXPECT_NEAR(game.getGameOverDelayLeft(), 4.0f, 1.0f / 60.0f);
    game.pressedContinueButton(nullptr);
    EXPECT_EQ(game.getState(), RunState::Reviving);
}

TEST_F(RunScreensTest, FactoriesThatGiveNoScenePushNothingAndTheRunGoesOnAlone) {
    installScreens(false);
    testsupport::NotificationRecorder runEnds("OnRunEnd");
    passFirstPlay();
    Game& game = startPlaying();
    engine::Scene* run = director()->getRunningScene();
    game.setTutorialMode(false);
    game.pressedPause(nullptr);
    runFrames(1);
    EXPECT_EQ(director()->getRunningScene(), run);
    playToGameOver(game, runEnds);
    // With no screen to wait for, the run does not stay in Dying as it does under a real game-over
    // screen.
    EXPECT_EQ(game.getState(), RunState::Restarting) << "the next run starts at once";
    EXPECT_EQ(director()->getSceneStack().size(), 1u);
    // Each of the three requests was still made, although none of them produced a scene.
    ASSERT_EQ(mLog.size(), 3u);
    EXPECT_EQ(mLog[0], "item popup");
    EXPECT_EQ(mLog[1], "pause");
    EXPECT_EQ(mLog[2].rfind("game over ", 0), 0u);
}

}  // namespace
