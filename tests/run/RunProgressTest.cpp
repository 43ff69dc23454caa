// What the run controller does for the missions and achievements: it updates them while the
// hero falls, saves the missions after every game over and the achievements' counters after every
// game over and when a run is left from the pause screen.
#include <gtest/gtest.h>

#include <string>

#include "progression/AchievementGoldRush.h"
#include "progression/AchievementManager.h"
#include "progression/AchievementOK.h"
#include "progression/ObjectivesManager.h"
#include "tests/run/HudFixture.h"

namespace {

// Follows a run's progress in two places: the live missions and achievements, and what has reached
// the disk. The fixture fills both manager singletons with known goals once the base fixture is up
// and releases them before it goes down, so one test's counts do not leak into the next. The tests
// then push a run along by placing the hero and posting notifications, and compare the live counts
// with storedOnDisk, which reads the save data afresh.
class RunProgressTest : public HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        releaseProgress();
        // Level 0: 400 m in total, 5 runs started, coins worth 150; the other levels likewise.
        ObjectivesManager* missions = ObjectivesManager::getInstance();
        for (int level = 0; level < ObjectivesManager::kLevelCount; ++level) {
            missions->addObjective(6, level, 400, 0);
            missions->addObjective(7, level, 5, 0);
            missions->addObjective(0, level, 150, 0);
        }
        missions->loadState();
        AchievementManager* achievements = AchievementManager::getInstance();
        achievements->addAchievement(new AchievementOK("ok", 20));
        achievements->addAchievement(new AchievementGoldRush("gold", 50000));
        achievements->synchronize();
    }
    void TearDown() override {
        releaseProgress();
        HudFixture::TearDown();
    }
    static void releaseProgress() {
        AchievementManager::release();
        ObjectivesManager::release();
    }
    // Drops the save manager and the cached user defaults before reading, so a value held in
    // memory but not yet written is not mistaken for a saved one. Do not keep a pointer to the old
    // save manager across a call.
    static std::string storedOnDisk(const char* key) {
        SaveManager::release();
        engine::UserDefault::purge();
        SaveManager::getInstance()->init();
        const char* value = SaveManager::getInstance()->getValueForKey(key, nullptr);
        return value ? value : "(absent)";
    }
    // The offset counts from the run's start point, not from where the hero is now, so repeated
    // calls do not add up. Down is towards smaller y.
    static void moveHeroDown(Game& game, float points) {
        const engine::Vec2 start = game.getStartPoint();
        game.getHero()->setPosition(engine::Vec2(start.x, start.y - points));
    }
};

}  // namespace

TEST_F(RunProgressTest, TheFallCountsWhilePlayingAndTheMissionsAreSavedAfterTheGameOver) {
    Game& game = startRunAfterTutorial();
    ObjectivesManager* missions = ObjectivesManager::getInstance();
    // 800 points are 25 m at 32 points a metre, enough to pass the OK achievement's 20.
    moveHeroDown(game, 32.0f * 25.0f);
    game.updatePlaying(1.0f / 60.0f);
    const int metres = game.getDistance();
    ASSERT_GE(metres, 20);
    EXPECT_EQ(missions->getObjectiveAtIndex(0)->getCompleteCount(), metres) << "the mission reads the live run";
    EXPECT_EQ(missions->getObjectiveAtIndex(1)->getCompleteCount(), 1) << "the run started";
    EXPECT_TRUE(AchievementManager::getInstance()->getAchievement(AchievementType::OK)->isComplete())
        << "updated by the run while the hero falls";
    for (int i = 0; i < 3; ++i) engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnCatchCoin");
    // The last number is the saved count: still 0, although the live mission already stands at 20
    // or more.
    EXPECT_EQ(storedOnDisk("saved_objective_0"), "6;0 400 0") << "not saved during the run";

    killHero(game, 40.0f);
    glideToEnd(game);
    runUntil([&] { return game.getState() != RunState::Dying; }, 400);
    ASSERT_EQ(game.getState(), RunState::Restarting);
    // Searching backwards from position 0 tests just the prefix. The final count is not compared
    // exactly, as the hero moves on after the first reading.
    EXPECT_EQ(storedOnDisk("saved_objective_0").rfind("6;0 400 ", 0), 0u);
    EXPECT_NE(storedOnDisk("saved_objective_0"), "6;0 400 0") << "the run's metres were saved";
    EXPECT_EQ(storedOnDisk("saved_objective_1"), "7;0 5 1");
    const auto* goldRush = dynamic_cast<AchievementGoldRush*>(
        AchievementManager::getInstance()->getAchievement(AchievementType::GoldRush));
    ASSERT_NE(goldRush, nullptr);
    EXPECT_GE(goldRush->getCount(), 3) << "the coins posted, and any the hero caught on his way";
    EXPECT_EQ(storedOnDisk("goldrush_count"), std::to_string(goldRush->getCount()))
        << "the counters are saved with the game over";
}

TEST_F(RunProgressTest, ARunLeftFromThePauseScreenSavesTheAchievementsCounters) {
    startRunAfterTutorial();
    for (int i = 0; i < 4; ++i) engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnCatchCoin");
    // No frame is run by the test after the start, so the count is exactly the four coins posted.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnReturnToMainMenuFromGame");
    EXPECT_EQ(storedOnDisk("goldrush_count"), "4");
}
