// The ten achievements: their rules, counters kept in the save store, completing once with one
// notice, and the manager's synchronization.
#include <gtest/gtest.h>

#include <string>

#include "pickups/CharacterManager.h"
#include "progression/AchievementBullsEye.h"
#include "progression/AchievementDigDug.h"
#include "progression/AchievementFreeFalling.h"
#include "progression/AchievementGoldRush.h"
#include "progression/AchievementInsane.h"
#include "progression/AchievementLeader.h"
#include "progression/AchievementLice.h"
#include "progression/AchievementManager.h"
#include "progression/AchievementOK.h"
#include "progression/AchievementOutWorld.h"
#include "progression/AchievementStudent.h"
#include "progression/ScoreManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Part numbers of the alien outfit, as passed to onPartBought() and onPartSelected().
constexpr int kAlienLegs = 4;
constexpr int kAlienHead = 11;

class AchievementsTest : public ProgressionFixture {
protected:
    // The achievement and score managers are singletons, so they are dropped here to keep counts
    // of an earlier test out. The character parts are loaded now because the OutWorld and Leader
    // tests buy and select them.
    void SetUp() override {
        ProgressionFixture::SetUp();
        AchievementManager::release();
        ScoreManager::release();
        CharacterManager::getInstance()->init();
    }
    void TearDown() override {
        // The managers go before the base class takes down what it set up.
        AchievementManager::release();
        ScoreManager::release();
        ProgressionFixture::TearDown();
    }

    /// The achievements as the configuration makes them, loaded from the store.
    static AchievementManager* started() {
        // Counters that a test wants to start from must be in the store before this call, because
        // synchronize() at its end reads them.
        AchievementManager* manager = AchievementManager::getInstance();
        manager->addAchievement(new AchievementBullsEye("id0", 200, 300));
        manager->addAchievement(new AchievementFreeFalling("id1", 10000));
        manager->addAchievement(new AchievementDigDug("id2", 5));
        manager->addAchievement(new AchievementGoldRush("id3", 50000));
        manager->addAchievement(new AchievementOutWorld("id4"));
        manager->addAchievement(new AchievementInsane("id5", 50));
        manager->addAchievement(new AchievementLeader("id6", 30));
        manager->addAchievement(new AchievementOK("id7", 200));
        manager->addAchievement(new AchievementLice("id8", 5, 60));
        manager->addAchievement(new AchievementStudent("id9"));
        // Comes after the last addAchievement(), so that all ten are loaded.
        manager->synchronize();
        return manager;
    }
    /// The achievements as a new launch makes them from what is on disk.
    static AchievementManager* restarted() {
        // Progress held only in memory is lost here. A test that expects counters to survive has
        // to call saveProgress() first.
        reloadedSaveStore();
        AchievementManager::release();
        return started();
    }
    // A type that was never added also gives false.
    static bool complete(AchievementType type) {
        const Achievement* achievement = AchievementManager::getInstance()->getAchievement(type);
        return achievement && achievement->isComplete();
    }
    // Counts the waiting notices and the one on display. The displayed one is no longer in the
    // queue, so it is recognised by the banner's running actions.
    static int notices() {
        VisualNotificationManager* banners = VisualNotificationManager::getInstance();
        engine::Node* banner = banners->getBannerNode();
        return static_cast<int>(banners->getQueuedCount()) + (banner && banner->numberOfRunningActions() ? 1 : 0);
    }
    /// Frames of a run, the distance growing from `from` to `to` metres and the game time by 1/60 s
    /// each.
    void fall(int from, int to, int frames) {
        // Integer division rounds the metres down, but the last frame has i == frames and lands
        // exactly on `to`. For example, fall(0, 49, 60) gives 24 m at frame 30 and 49 m at frame
        // 60. Distance and time are set before update(), which reads them.
        for (int i = 1; i <= frames; ++i) {
            mRun.distance = from + (to - from) * i / frames;
            mRun.gameTime += 1.0f / 60.0f;
            AchievementManager::getInstance()->update(1.0f / 60.0f);
        }
    }
    // Distance and time are set before the run starts, so nothing that reacts to the start sees
    // values left over from the run before.
    void startRunAt(float gameTime = 0.0f) {
        mRun.distance = 0;
        mRun.gameTime = gameTime;
        startRun();
    }
    // The time is set before the event, because the bump is dated by the game time at that moment.
    void headBumpAt(float gameTime) {
        mRun.gameTime = gameTime;
        post("OnHeadBump");
    }
    /// A run ending with a score of coinsScore + distanceScore.
    static void endRunScoring(int coinsScore, int distanceScore) {
        GameStats stats;
        stats.setCoinsScore(coinsScore);
        stats.setDistanceScore(distanceScore);
        post("OnRunEndPriority");
        post("OnRunEnd", &stats);
    }

    // Stands in for the live run. The tests write its distance and game time directly.
    StubRun mRun;
};

}  // namespace

TEST_F(AchievementsTest, BullsEyeTakesAScoreWithinItsBandBothEndsIncluded) {
    struct Case {
        int coinsScore;
        int distanceScore;
        bool complete;
    };
    // The totals are 200, 300, 199, 301 and 250 against a band of 200 to 300. In the first case
    // neither part reaches the band alone, so it passes only if the sum is judged.
    const Case cases[] = {{60, 140, true}, {0, 300, true}, {59, 140, false}, {161, 140, false}, {100, 150, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coinsScore + c.distanceScore);
        // A new manager and an empty store for each case, or the completion of the first would
        // carry over to the cases that expect none.
        AchievementManager::release();
        SaveManager::getInstance()->removeAllKeys();
        started();
        startRunAt();
        endRunScoring(c.coinsScore, c.distanceScore);
        EXPECT_EQ(complete(AchievementType::BullsEye), c.complete);
    }
}

TEST_F(AchievementsTest, FreeFallingAddsEveryRunAndCompletesDuringTheRunThatReachesTheTarget) {
    // Leaves 50 m to the target of 10000.
    SaveManager::getInstance()->setIntegerForKey("saved_freefalling_distance", 9950);
    started();
    startRunAt();
    // Ends at 9950 + 49 = 9999, one metre short. The single frame after it brings the last metre.
    fall(0, 49, 60);
    EXPECT_FALSE(complete(AchievementType::FreeFalling));
    fall(49, 50, 1);
    EXPECT_TRUE(complete(AchievementType::FreeFalling)) << "9950 + 50, during play";
    EXPECT_EQ(stored("saved_freefalling_distance"), "10000") << "saved with the completion";

    // The runs' metres add up, also of a run left from the pause screen.
    AchievementManager::release();
    // Clears the saved completion and distance, so the second half counts from 0.
    SaveManager::getInstance()->removeAllKeys();
    started();
    startRunAt();
    fall(0, 120, 60);
    endRun(120);
    startRunAt();
    fall(0, 30, 60);
    // Leaves the run without a run end. Its 30 m must still count: 120 + 30 = 150.
    post("OnReturnToMainMenuFromGame");
    auto* freeFalling = dynamic_cast<AchievementFreeFalling*>(
        AchievementManager::getInstance()->getAchievement(AchievementType::FreeFalling));
    ASSERT_NE(freeFalling, nullptr);
    EXPECT_EQ(freeFalling->getCount(), 150);
}

TEST_F(AchievementsTest, DigDugCountsRunsInARowBegunWithTheMagnet) {
    started();
    // The powerups are used before the run starts, because the start is when the run is judged.
    // The head start goes first so that the magnet is the last one used, which is what makes it a
    // magnet run.
    auto runWith = [&](bool magnet, bool headStart) {
        if (headStart) usePowerup(PowerupType::HeadStart);
        if (magnet) usePowerup(PowerupType::Magnet);
        startRunAt();
        endRun(10);
    };
    // Four magnet runs, the first and third also with a head start, which must not disturb the
    // row.
    for (int i = 0; i < 4; ++i) runWith(true, i % 2 == 0);
    runWith(false, true);
    // Eight magnet runs by now, but only four since the break, so the target of 5 in a row is not
    // met.
    for (int i = 0; i < 4; ++i) runWith(true, false);
    EXPECT_FALSE(complete(AchievementType::DigDug)) << "a run without the magnet ended the first series";
    // The reverse of the order in runWith(). Had this run counted, it would have been the fifth in
    // the row and completed the achievement at its start.
    usePowerup(PowerupType::Magnet);
    usePowerup(PowerupType::HeadStart);
    startRunAt();
    EXPECT_FALSE(complete(AchievementType::DigDug)) << "the head start used last: no magnet run";
    endRun(10);
    // Builds a new row of four, so the next start is the fifth.
    for (int i = 0; i < 4; ++i) runWith(true, true);
    usePowerup(PowerupType::Magnet);
    startRunAt();
    EXPECT_TRUE(complete(AchievementType::DigDug)) << "at the start of the fifth";
}

TEST_F(AchievementsTest, GoldRushAndInsaneCountTheirEventsOverAllRuns) {
    // Both counters start two events short of their targets of 50000 and 50.
    SaveManager::getInstance()->setIntegerForKey("goldrush_count", 49998);
    SaveManager::getInstance()->setIntegerForKey("insane_count", 48);
    started();
    // A coin counts as one whatever its value. This brings the count to 49999; counting the normal
    // coin as 2 would already reach 50000.
    catchCoins(Coin::Normal);
    post("OnBlixoStarted");
    EXPECT_FALSE(complete(AchievementType::GoldRush));
    EXPECT_FALSE(complete(AchievementType::Insane));
    catchCoins(Coin::Red);
    post("OnBlixoStarted");
    EXPECT_TRUE(complete(AchievementType::GoldRush));
    EXPECT_TRUE(complete(AchievementType::Insane));
}

TEST_F(AchievementsTest, OutWorldNeedsBothAlienPartsBought) {
    started();
    // Part 0 does not belong to the alien outfit and must not help towards the goal.
    CharacterManager::getInstance()->onPartBought(0);
    CharacterManager::getInstance()->onPartBought(kAlienLegs);
    EXPECT_FALSE(complete(AchievementType::OutWorld)) << "the alien legs alone";
    CharacterManager::getInstance()->onPartBought(kAlienHead);
    EXPECT_TRUE(complete(AchievementType::OutWorld));
}

TEST_F(AchievementsTest, LeaderCountsOnlyRunsInTheWholeAlienOutfit) {
    // Two runs short of the target of 30.
    SaveManager::getInstance()->setIntegerForKey("leader_count", 28);
    started();
    CharacterManager* parts = CharacterManager::getInstance();
    // Only the head is worn in this run, so it does not count.
    parts->onPartSelected(kAlienHead);
    startRunAt();
    endRun(10);
    parts->onPartSelected(kAlienLegs);
    // Selecting another head replaces the alien one, which leaves only the legs for the next run.
    parts->onPartSelected(2);  // another head
    startRunAt();
    endRun(10);
    auto* leader =
        dynamic_cast<AchievementLeader*>(AchievementManager::getInstance()->getAchievement(AchievementType::Leader));
    ASSERT_NE(leader, nullptr);
    EXPECT_EQ(leader->getCount(), 28) << "half an outfit does not count";
    // The legs are still selected, so the outfit is whole again. The next two runs bring the count
    // to 29 and 30.
    parts->onPartSelected(kAlienHead);
    startRunAt();
    endRun(10);
    EXPECT_EQ(leader->getCount(), 29);
    startRunAt();
    endRun(10);
    EXPECT_TRUE(complete(AchievementType::Leader));
}

TEST_F(AchievementsTest, OKWantsTheTargetWithoutAHeadBumpInOneRun) {
    started();
    startRunAt();
    fall(0, 150, 60);
    post("OnHeadBump");
    // The run is at 349 m, well over 200, but only 349 - 150 = 199 m lie after the bump. The next
    // metre completes it.
    fall(150, 349, 120);
    EXPECT_FALSE(complete(AchievementType::OK));
    fall(349, 350, 1);
    EXPECT_TRUE(complete(AchievementType::OK)) << "200 m after the bump at 150 m";

    AchievementManager::release();
    SaveManager::getInstance()->removeAllKeys();
    started();
    startRunAt();
    // Ten stretches of 150 m with a bump after each. The run covers 1500 m, yet no stretch without
    // a bump reaches 200 m.
    for (int metres = 0; metres < 1500; metres += 150) {
        fall(metres, metres + 150, 30);
        post("OnHeadBump");
    }
    EXPECT_FALSE(complete(AchievementType::OK)) << "a bump every 150 m";
}

TEST_F(AchievementsTest, LiceWantsFiveHeadBumpsWithinAMinuteOfOneRun) {
    struct Case {
        const char* what;
        std::vector<float> earlierRun;  // bumps of a run before, game time
        std::vector<float> bumps;
        int completeAt;  // the bump (from 1) that completes it; 0: none
    };
    // The fifth bump is measured against the first, and a later one against the bump five places
    // before it. In the third case the fifth gives 64 - 0 and the sixth 65 - 0, both over 60 s,
    // while the seventh gives 70 - 61 = 9 s and completes it. In the fourth case, leftover times
    // from the earlier run would make the first bump at 10 s look like a fifth one within the
    // minute.
    const Case cases[] = {
        {"10 to 50 s: the fifth against the first", {}, {10, 20, 30, 40, 50, 65}, 5},
        {"the fifth 63 s after the first, the sixth against the first", {}, {0, 30, 61, 62, 63, 64}, 0},
        {"from the sixth on, each against the bump five before it", {}, {0, 61, 62, 63, 64, 65, 70}, 7},
        {"bumps of an earlier run never count", {100, 101, 102, 103}, {10, 80, 150, 220, 290}, 0},
        {"four are not enough", {}, {1, 2, 3, 4}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AchievementManager::release();
        SaveManager::getInstance()->removeAllKeys();
        started();
        if (!c.earlierRun.empty()) {
            startRunAt();
            for (float t : c.earlierRun) headBumpAt(t);
            endRun(10);
        }
        startRunAt();
        // Keeps the first bump after which the achievement is complete, counted from 1. Later
        // bumps can't change it, and 0 means it never completed.
        int completedAt = 0;
        for (std::size_t i = 0; i < c.bumps.size(); ++i) {
            headBumpAt(c.bumps[i]);
            if (!completedAt && complete(AchievementType::Lice)) completedAt = static_cast<int>(i) + 1;
        }
        EXPECT_EQ(completedAt, c.completeAt);
    }
}

TEST_F(AchievementsTest, StudentWantsAllThreeMissionsCompletedWithinOneRun) {
    ObjectivesManager* missions = ObjectivesManager::getInstance();
    missions->addObjective(1, 0, 1, 0);     // one head bump
    missions->addObjective(9, 0, 1, 0);     // one back crack
    missions->addObjective(13, 0, 20, 20);  // end a run with exactly 20 coins
    // Fills the other levels with three head bump missions each, wanting 2, 3 and 4 bumps. They
    // count across runs, which the later steps rely on.
    for (int level = 1; level < ObjectivesManager::kLevelCount; ++level)
        for (int k = 0; k < 3; ++k) missions->addObjective(1, level, 2 + k, 0);
    missions->loadState();
    started();

    // All three complete in one run, but the coin count only at the run's end, after the test.
    startRunAt();
    post("OnHeadBump");
    post("OnBackCrack");
    endRun(50, 20);
    EXPECT_EQ(missions->getCompletedCount(), 3);
    EXPECT_FALSE(complete(AchievementType::Student));

    // Level 1 (two, three and four head bumps): a run that starts with one mission already
    // complete cannot complete it.
    missions->updateCurrentList();
    // These two bumps fall before the run and complete the mission that wants two. The two bumps
    // inside the run then bring the others to 3 and 4, so all three are complete but only two were
    // completed in this run.
    post("OnHeadBump");
    post("OnHeadBump");
    startRunAt();
    for (int i = 0; i < 2; ++i) post("OnHeadBump");
    endRun(50);
    EXPECT_EQ(missions->getCompletedCount(), 3);
    EXPECT_FALSE(complete(AchievementType::Student));

    // Level 2: all three within the run.
    missions->updateCurrentList();
    startRunAt();
    // Four bumps would complete all three missions. The achievement must still wait for the run's
    // end.
    for (int i = 0; i < 5; ++i) post("OnHeadBump");
    EXPECT_EQ(missions->getCompletedCount(), 3);
    EXPECT_FALSE(complete(AchievementType::Student)) << "judged at the run's end";
    endRun(50);
    EXPECT_TRUE(complete(AchievementType::Student));
}

TEST_F(AchievementsTest, CompletingHappensOnceIsSavedReportedAndAnnouncedOnce) {
    started();
    startRunAt();
    // A score of 250, inside the band of 200 to 300.
    endRunScoring(100, 150);
    EXPECT_EQ(notices(), 1);
    EXPECT_EQ(stored("0_complete"), "1");
    EXPECT_EQ(stored("AchievementS_id0"), "100.000000") << "pending for the score service";
    startRunAt();
    endRunScoring(100, 150);
    // Calls the completion directly a second time, which must not queue another notice.
    AchievementManager::getInstance()->getAchievement(AchievementType::BullsEye)->onAchievementComplete();
    EXPECT_EQ(notices(), 1) << "complete stays complete, announced once";
    EXPECT_TRUE(restarted()->getAchievement(AchievementType::BullsEye)->isComplete());
    EXPECT_EQ(notices(), 1) << "loading a complete achievement announces nothing";
}

TEST_F(AchievementsTest, CountersSurviveARestartAndASecondSynchronization) {
    started();
    for (int i = 0; i < 7; ++i) catchCoins(Coin::Normal);
    post("OnBlixoStarted");
    startRunAt();
    fall(0, 80, 60);
    endRun(80);
    // The achievements' own rules write counters only on completion; the run controller saves
    // them after every game over, and the score service's arrival synchronizes again.
    AchievementManager::getInstance()->synchronize();
    auto* goldRush = dynamic_cast<AchievementGoldRush*>(
        AchievementManager::getInstance()->getAchievement(AchievementType::GoldRush));
    EXPECT_EQ(goldRush->getCount(), 7) << "a second synchronization keeps what was counted";
    AchievementManager::getInstance()->saveProgress();
    AchievementManager* manager = restarted();
    EXPECT_EQ(dynamic_cast<AchievementGoldRush*>(manager->getAchievement(AchievementType::GoldRush))->getCount(), 7);
    EXPECT_EQ(dynamic_cast<AchievementInsane*>(manager->getAchievement(AchievementType::Insane))->getCount(), 1);
    // The 80 m counted during the run must not be added again at its end, which would give 160.
    EXPECT_EQ(dynamic_cast<AchievementFreeFalling*>(manager->getAchievement(AchievementType::FreeFalling))->getCount(),
              80);
    EXPECT_EQ(stored("goldrush_count"), "7");

    // Before the first read there is nothing to save: the stored counters stay.
    AchievementManager::release();
    AchievementManager* fresh = AchievementManager::getInstance();
    fresh->addAchievement(new AchievementGoldRush("id3", 50000));
    // This manager was never synchronized, so its count of 0 is not real progress. Writing it
    // would wipe the stored 7.
    fresh->saveProgress();
    EXPECT_EQ(stored("goldrush_count"), "7");
}
