// The score facade against a real JVM on recording classes: what it stores as pending and as
// sent, what it hands to the service and when, and that nothing is lost while the service cannot
// take it (no Java side, a failing service, a restart in between).
#include <gtest/gtest.h>

#include <string>

#include "foundation/SaveManager.h"
#include "progression/ScoreManager.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

using bridgetest::takeLog;

// Several tests spell out the full store keys and log lines with these identifiers in them, so a
// changed value here has to be changed there too.
constexpr const char* kBoard = "CgkIexampleboard01";
constexpr const char* kFirst = "CgkIexampleachv001";
constexpr const char* kSecond = "CgkIexampleachv002";

// The tests read the facade's state from its store keys. "BestScoreS_" and "AchievementS_" plus an
// identifier hold what still waits for the service, while "BestScore_" and "Achievement_" hold
// what the service has taken. `takeLog` gives the Java calls recorded since it was last asked, so
// a bare `takeLog()` discards the calls of the setup steps.
class ScoreManagerTest : public bridgetest::BridgeFixture {
protected:
    void TearDown() override {
        // The facade is a singleton; releasing it makes the next test's `getInstance` start with a
        // new one.
        ScoreManager::release();
        BridgeFixture::TearDown();
    }

    static ScoreManager* scores() { return ScoreManager::getInstance(); }
    static SaveManager* save() { return SaveManager::getInstance(); }
    /// The value under `prefix` + `id` in memory, or "(absent)".
    static std::string entry(const char* prefix, const char* id) {
        // The null default separates a missing key from a stored "0", a difference the tests for a
        // first score of zero depend on.
        const char* value = save()->getValueForKey((std::string(prefix) + id).c_str(), nullptr);
        return value ? value : "(absent)";
    }
    /// Simulates a restart: the store is written, dropped and read back from disk.
    static void restart() {
        // The order matters: the store must be on disk before it is dropped, or values held only
        // in memory would be lost. The facade goes as well, so nothing it remembers can stand in
        // for what is read back.
        save()->synchronize();
        ScoreManager::release();
        testsupport::reloadedSaveStore();
    }
};

TEST_F(ScoreManagerTest, AFirstScoreOfZeroIsPendingAndGoesOutAtOnce) {
    // Zero is a real score here. With no best stored yet it counts as higher than nothing, so it
    // is sent and recorded instead of being taken for "no score".
    scores()->submitScore(kBoard, 0);
    EXPECT_EQ(takeLog(), "submitScore CgkIexampleboard01 0\n");
    EXPECT_EQ(entry("BestScoreS_", kBoard), "(absent)");
    EXPECT_EQ(storedValue("BestScore_CgkIexampleboard01"), "0") << "sent and written to disk";
}

TEST_F(ScoreManagerTest, OnlyAScoreAboveTheBestAndTheWaitingOneIsKept) {
    scores()->submitScore(kBoard, 1200);
    takeLog();
    scores()->submitScore(kBoard, 900);
    EXPECT_EQ(takeLog(), "") << "not higher than the best submitted: dropped";
    scores()->submitScore(kBoard, 1200);
    EXPECT_EQ(takeLog(), "") << "equal is not higher";
    scores()->submitScore(kBoard, 1500);
    EXPECT_EQ(takeLog(), "submitScore CgkIexampleboard01 1500\n");
    EXPECT_EQ(entry("BestScore_", kBoard), "1500");

    // A waiting score also sets the bar.
    save()->setIntegerForKey("BestScoreS_CgkIexampleboard01", 2000);
    // The failing service keeps a waiting score from being sent, so the entry can be inspected.
    // 1800 beats the submitted best of 1500 but not the waiting 2000 and is dropped; 2100 beats
    // both and replaces the waiting score.
    setThrowing(true);
    scores()->submitScore(kBoard, 1800);
    EXPECT_EQ(entry("BestScoreS_", kBoard), "2000");
    scores()->submitScore(kBoard, 2100);
    EXPECT_EQ(entry("BestScoreS_", kBoard), "2100");
}

TEST_F(ScoreManagerTest, ProgressionsWaitWhileTheServiceRefusesAchievementsAndGoOutWhenTheViewOpens) {
    scores()->setProgression(kFirst, 100.0f);
    scores()->setProgression(kSecond, 100.0f);
    // Each progression asks the service for permission once. The refusal stops the sending, so no
    // setAchievementProgression appears and both values stay under the waiting key.
    EXPECT_EQ(takeLog(), "canSubmitAchievement\ncanSubmitAchievement\n");
    EXPECT_EQ(storedValue("AchievementS_CgkIexampleachv001"), "100.000000");
    EXPECT_EQ(storedValue("AchievementS_CgkIexampleachv002"), "100.000000");
    EXPECT_EQ(scores()->getPendingCount(), 2);

    setLoggedIn(true);
    setCanSubmit(true);
    scores()->showAchievements();
    // Opening the view checks the sign-in, sends what is waiting and shows the view last. One
    // permission question covers both progressions here.
    EXPECT_EQ(takeLog(),
              "loggedInScoreServer\n"
              "canSubmitAchievement\n"
              "setAchievementProgression CgkIexampleachv001 100.0 false\n"
              "setAchievementProgression CgkIexampleachv002 100.0 false\n"
              "showAchievements\n");
    // A progression that was taken moves from the waiting key to the sent key. Leaving the waiting
    // entry behind would send it again at the next opportunity.
    EXPECT_EQ(storedValue("AchievementS_CgkIexampleachv001"), "(absent)");
    EXPECT_EQ(storedValue("AchievementS_CgkIexampleachv002"), "(absent)");
    EXPECT_EQ(storedValue("Achievement_CgkIexampleachv001"), "100.000000");
    EXPECT_EQ(storedValue("Achievement_CgkIexampleachv002"), "100.000000");
    EXPECT_EQ(scores()->getPendingCount(), 0);
}

TEST_F(ScoreManagerTest, TheBestScoreIsTheGreaterOfTheStoredAndTheServicesOne) {
    struct Case {
        int stored;
        int service;
        int best;
    };
    // A stored value of -1 means that the key is removed, so the third case covers a board with no
    // best at all, while the fourth has a real stored 0.
    const Case cases[] = {{2000, 1800, 2000}, {1000, 1800, 1800}, {-1, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        if (c.stored >= 0)
            save()->setIntegerForKey("BestScore_CgkIexampleboard01", c.stored);
        else
            save()->removeKey("BestScore_CgkIexampleboard01");
        setServiceScore(kBoard, c.service);
        EXPECT_EQ(scores()->getScore(kBoard), c.best) << c.stored << " / " << c.service;
    }
    // With no VM the service's score cannot be asked for, so the last one set (0) plays no part
    // and the stored 700 is the answer.
    engine::JniHelper::setJavaVM(nullptr);
    save()->setIntegerForKey("BestScore_CgkIexampleboard01", 700);
    EXPECT_EQ(scores()->getScore(kBoard), 700) << "without the Java side: the stored best";
    EXPECT_EQ(scores()->getProgression(kFirst), 0.0f);
}

TEST_F(ScoreManagerTest, TheBestKnownScoreCountsAScoreStillWaitingForTheService) {
    struct Case {
        int stored;  // -1: none
        int pending;
        int service;
        int best;
    };
    // The result is the greatest of three values, with -1 standing for a missing key: 640 waiting
    // is enough without a stored best, 900 waiting beats 700 stored, and the service's 1800 beats
    // both.
    const Case cases[] = {
        {-1, -1, 0, 0}, {-1, 640, 0, 640}, {700, 640, 0, 700}, {700, 900, 0, 900}, {700, 900, 1800, 1800},
    };
    for (const Case& c : cases) {
        const auto setOrRemove = [](const char* key, int value) {
            if (value >= 0)
                save()->setIntegerForKey(key, value);
            else
                save()->removeKey(key);
        };
        setOrRemove("BestScore_CgkIexampleboard01", c.stored);
        setOrRemove("BestScoreS_CgkIexampleboard01", c.pending);
        setServiceScore(kBoard, c.service);
        EXPECT_EQ(scores()->getBestKnownScore(kBoard), c.best) << c.stored << " / " << c.pending << " / " << c.service;
    }
    // The last case leaves 700 stored and 900 waiting. 2500 exceeds both, so it replaces the
    // waiting score, but with no Java side it cannot become the submitted best.
    engine::JniHelper::setJavaVM(nullptr);
    scores()->submitScore(kBoard, 2500);
    EXPECT_EQ(scores()->getScore(kBoard), 700) << "the best submitted stays what the service took";
    EXPECT_EQ(scores()->getBestKnownScore(kBoard), 2500) << "without the Java side the waiting score is the best";
    EXPECT_EQ(scores()->getBestKnownScore(nullptr), 0);
}

TEST_F(ScoreManagerTest, TheViewsAskForSignInFirst) {
    struct Case {
        // A pointer to member function lets the three views run through identical steps; both
        // optional arguments have to be passed because defaults do not apply through such a
        // pointer.
        void (ScoreManager::*show)(engine::Ref*, engine::SEL_CallFunc);
        const char* shown;
    };
    const Case cases[] = {
        {&ScoreManager::showLeaderboards, "showLeaderboards\n"},
        {&ScoreManager::showAchievements, "showAchievements\n"},
        {&ScoreManager::showDashboard, "showDashboard\n"},
    };
    for (const Case& c : cases) {
        setLoggedIn(false);
        // Put back in each round because the signed-in half of the round before sent it. From the
        // second round on 50 is already the submitted best, and it still goes out: a waiting entry
        // is sent without being compared with that best.
        save()->setIntegerForKey("BestScoreS_CgkIexampleboard01", 50);
        (scores()->*c.show)(nullptr, nullptr);
        EXPECT_EQ(takeLog(), "loggedInScoreServer\nloginScoreServer\n") << "only the sign-in: " << c.shown;
        EXPECT_EQ(entry("BestScoreS_", kBoard), "50");

        setLoggedIn(true);
        (scores()->*c.show)(nullptr, nullptr);
        // Waiting scores go out before the view opens, so the player can find them there. The
        // permission question is asked even though no progression is waiting.
        EXPECT_EQ(
            takeLog(),
            std::string("loggedInScoreServer\nsubmitScore CgkIexampleboard01 50\ncanSubmitAchievement\n") + c.shown);
        EXPECT_EQ(storedValue("BestScoreS_CgkIexampleboard01"), "(absent)");
    }
    setLoggedIn(false);
    EXPECT_FALSE(scores()->isLoggedIn());
    scores()->login();
    scores()->init();
    // One line for each of the three calls: `login` starts the sign-in without asking for the
    // state itself, and `init` maps to "initialize".
    EXPECT_EQ(takeLog(), "loggedInScoreServer\nloginScoreServer\ninitialize\n");
}

TEST_F(ScoreManagerTest, WithoutTheJavaSideScoresAndProgressionsStayPending) {
    engine::JniHelper::setJavaVM(nullptr);
    scores()->submitScore(kBoard, 640);
    scores()->setProgression(kFirst, 100.0f);
    scores()->submitPendingData();
    EXPECT_EQ(storedValue("BestScoreS_CgkIexampleboard01"), "640");
    EXPECT_EQ(storedValue("BestScore_CgkIexampleboard01"), "(absent)");
    EXPECT_EQ(storedValue("AchievementS_CgkIexampleachv001"), "100.000000");
    // The count covers both kinds, here one score and one progression. The `submitPendingData`
    // call before it must not remove entries it could not hand over.
    EXPECT_EQ(scores()->getPendingCount(), 2);
    EXPECT_EQ(scores()->getScore(kBoard), 0) << "a pending score is not the best submitted yet";
}

TEST_F(ScoreManagerTest, PendingValuesSurviveARestartAndGoOutWhenTheServiceTakesThemAgain) {
    setCanSubmit(true);
    // Permission is granted but the calls throw, so this covers a failure during the sending
    // itself rather than a refusal beforehand.
    setThrowing(true);
    scores()->submitScore(kBoard, 880);
    scores()->setProgression(kFirst, 100.0f);
    EXPECT_EQ(scores()->getPendingCount(), 2) << "a failing service took nothing";

    restart();
    engine::JniHelper::setJavaVM(nullptr);
    // The 880 was read back from disk, so this shows that a reloaded waiting score still sets the
    // bar for new ones.
    scores()->submitScore(kBoard, 500);
    EXPECT_EQ(entry("BestScoreS_", kBoard), "880") << "lower than the waiting one";
    restart();

    engine::JniHelper::setJavaVM(bridgetest::processJvm());
    setThrowing(false);
    takeLog();
    // 300 is too low to be kept, yet the call still sends the waiting 880. Any submitted score is
    // thus a chance to deliver an older one; the progression stays behind until
    // `submitPendingData`.
    scores()->submitScore(kBoard, 300);
    EXPECT_EQ(takeLog(), "submitScore CgkIexampleboard01 880\n");
    scores()->submitPendingData();
    EXPECT_EQ(takeLog(), "canSubmitAchievement\nsetAchievementProgression CgkIexampleachv001 100.0 false\n");
    // Restarting before the last checks proves that the cleared waiting entries and the new sent
    // values reached the disk.
    restart();
    EXPECT_EQ(scores()->getPendingCount(), 0);
    EXPECT_EQ(entry("BestScore_", kBoard), "880");
    EXPECT_EQ(entry("Achievement_", kFirst), "100.000000");
}

TEST_F(ScoreManagerTest, ASentScoreNeverLowersTheBestKnown) {
    save()->setIntegerForKey("BestScoreS_CgkIexampleboard01", 2000);
    save()->setIntegerForKey("BestScore_CgkIexampleboard01", 3000);
    // The return value is the number of scores the service took. The waiting 2000 is sent and
    // removed although 3000 is the submitted best, and that best must stay, so sending stores the
    // greater of the two.
    EXPECT_EQ(scores()->submitPendingScores(), 1);
    EXPECT_EQ(takeLog(), "submitScore CgkIexampleboard01 2000\n");
    EXPECT_EQ(entry("BestScore_", kBoard), "3000");
    EXPECT_EQ(entry("BestScoreS_", kBoard), "(absent)");
}

TEST_F(ScoreManagerTest, NullIdentifiersChangeNothing) {
    scores()->submitScore(nullptr, 10);
    scores()->setProgression(nullptr, 100.0f);
    // A null identifier gives 0, the same answer as a board with no score, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(scores()->getScore(nullptr), 0);
    EXPECT_EQ(scores()->getProgression(nullptr), 0.0f);
    SaveManager::EntryList all;
    save()->getAllEntriesWith("", all);
    EXPECT_TRUE(all.empty());
    EXPECT_EQ(takeLog(), "") << "no lookups either";
}

}  // namespace
