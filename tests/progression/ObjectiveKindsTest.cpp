// The 21 mission kinds: what each counts, per run or across runs, with its progress pair, its
// description from the shipped texts, and its state text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progression/Objective.h"
#include "progression/ObjectiveDropDistance.h"
#include "progression/ObjectiveFactory.h"
#include "progression/ObjectiveIntervalCount.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

// Missions are made straight from the factory, without the missions' manager, and react to posted
// notifications or to update() calls made by the test.
class ObjectiveKindsTest : public ProgressionFixture {
protected:
    // What `a` and `b` mean depends on the type: type 4 takes seconds and then metres, type 14 the
    // lowest and highest coin count, and many types use only `a` as their target. The check is an
    // EXPECT because gtest's ASSERT macros can't be used in a function that returns a value, so a
    // failure still returns the null pointer.
    static engine::RefPtr<Objective> make(int type, int a, int b = 0) {
        engine::RefPtr<Objective> mission = ObjectiveFactory::createNewObjective(type, a, b);
        EXPECT_TRUE(mission) << "type " << type;
        return mission;
    }
    /// Runs `seconds` of a run's frames (1/60 s each) for `mission`, the distance growing
    /// steadily from `from` to `to` metres.
    void fall(Objective& mission, int from, int to, float seconds) {
        // Adding 0.5 rounds to the nearest frame, so 0.1 s gives 6 frames even if the float
        // product falls slightly below 6.
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 1; i <= frames; ++i) {
            // The division rounds down and the last frame lands exactly on `to`. Only the distance
            // and the frame time move; the run's game time is not advanced here.
            mRun.distance = from + (to - from) * i / frames;
            mission.update(1.0f / 60.0f);
        }
    }
    // Includes the notice on display, which has already left the queue and shows only by the
    // banner's running actions.
    static int bannersQueued() {
        engine::Node* banner = VisualNotificationManager::getInstance()->getBannerNode();
        return static_cast<int>(VisualNotificationManager::getInstance()->getQueuedCount()) +
               (banner && banner->numberOfRunningActions() > 0 ? 1 : 0);
    }

    // The live run as RunInfo::getCurrent() gives it. Tests set its distance before they call
    // update().
    StubRun mRun;
};

}  // namespace

TEST_F(ObjectiveKindsTest, NotificationCountsCountTheirEventAcrossRunsOrWithinOne) {
    struct Case {
        int type;
        const char* notification;
        bool perRun;
    };
    const Case cases[] = {
        {1, "OnHeadBump", false},  {2, "OnLegCatchCoin", false},   {3, "OnHeadBump", true},   {7, "OnRunStart", false},
        {9, "OnBackCrack", false}, {12, "OnHeadCatchCoin", false}, {19, "OnBackCrack", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        engine::RefPtr<Objective> mission = make(c.type, 4);
        // Type 7 counts the run start itself, so a run started here would add one to its count.
        if (c.type != 7) startRun();
        for (int i = 0; i < 3; ++i) post(c.notification);
        EXPECT_FALSE(mission->isComplete());
        EXPECT_EQ(mission->getMaxCount(), c.perRun ? 0 : 4) << "a per-run count shows no progress pair";
        EXPECT_EQ(mission->getCompleteCount(), c.perRun ? 0 : 3);
        // Neither notification is in the table above, so the count has to stay at 3 of 4 for every
        // kind.
        post("OnCatchCoin");
        post("OnTouchGround");
        EXPECT_FALSE(mission->isComplete()) << "other notifications do not count";
        post(c.notification);
        EXPECT_TRUE(mission->isComplete()) << "the fourth completes it";
        post(c.notification);
        // The state text holds the complete flag, the target and the count. The fifth event must
        // leave the count at 4. Per-run kinds write their count here too, although
        // getCompleteCount() gives 0 for them.
        EXPECT_EQ(mission->saveState(), "1 4 4") << "a complete mission counts no further";
        endRun(0);
    }
}

TEST_F(ObjectiveKindsTest, APerRunCountRestartsWithEveryRunAndIgnoresWhatHappensBetweenRuns) {
    engine::RefPtr<Objective> mission = make(3, 2);  // two head bumps in one run
    startRun();
    post("OnHeadBump");
    endRun(10);
    // Would complete the mission as its second bump if events between runs counted.
    post("OnHeadBump");  // between runs, on the game-over screen
    startRun();
    post("OnHeadBump");
    EXPECT_FALSE(mission->isComplete()) << "one bump in each of two runs";
    post("OnHeadBump");
    EXPECT_TRUE(mission->isComplete()) << "two in the same run";
    // A new run clears the count of an unfinished mission, but a complete one keeps its flag and
    // its 2 of 2.
    startRun();
    EXPECT_TRUE(mission->isComplete()) << "complete stays complete";
    EXPECT_EQ(mission->saveState(), "1 2 2");
}

TEST_F(ObjectiveKindsTest, CoinMissionsCountTheirKindsByValueOrOneEach) {
    // Type 0: credited value of every coin (twice the base value: 2, 4, 8).
    engine::RefPtr<Objective> worth = make(0, 150);
    // Type 5: red coins in one run, one each.
    engine::RefPtr<Objective> red = make(5, 3);
    // Type 10: blue coins across runs, one each.
    engine::RefPtr<Objective> blue = make(10, 100);
    // Type 17: credited value in one run.
    engine::RefPtr<Objective> worthInRun = make(17, 200);
    startRun();
    catchCoins(Coin::Normal, 19);
    catchCoins(Coin::Blue, 14);
    catchCoins(Coin::Letter, 5);
    // That is 38 + 56 = 94, and the five letters add nothing. The red coin that follows is worth 8
    // and gives 102.
    EXPECT_EQ(worth->getCompleteCount(), 94) << "19 x 2 + 14 x 4; letters never count";
    EXPECT_FALSE(worth->isComplete());
    catchCoins(Coin::Red);
    EXPECT_EQ(worth->getCompleteCount(), 102);
    EXPECT_EQ(red->saveState(), "0 3 1") << "a red coin counts 1, whatever its value";
    EXPECT_EQ(red->getMaxCount(), 0);
    EXPECT_EQ(blue->getCompleteCount(), 14);
    // Equal to the total of `worth` so far, because everything was caught in one run.
    EXPECT_EQ(worthInRun->saveState(), "0 200 102");
    endRun(50, 102);
    startRun();
    catchCoins(Coin::Blue);
    // One blue coin is worth 4. The count across runs goes from 102 to 106 with the same coin.
    EXPECT_EQ(worthInRun->saveState(), "0 200 4") << "the per-run worth starts again";
    EXPECT_EQ(worth->getCompleteCount(), 106) << "the total goes on";
    // With the red coin of the run before, these two would make 3 and complete the mission.
    catchCoins(Coin::Red, 2);
    EXPECT_EQ(red->saveState(), "0 3 2") << "red coins of the run before are gone";
    // The two red coins added 16 to 106, and 25 x 2 more gives 172, past the target of 150.
    catchCoins(Coin::Normal, 25);
    EXPECT_TRUE(worth->isComplete());
    post("OnCatchCoin");  // no coin
    // The 14 blue coins of the first run and one of the second. The notification without a coin
    // object adds nothing.
    EXPECT_EQ(blue->getCompleteCount(), 15);
}

TEST_F(ObjectiveKindsTest, PowerupMissionsCountOnlyTheirType) {
    engine::RefPtr<Objective> magnets = make(15, 2);
    engine::RefPtr<Objective> headStarts = make(16, 1);
    usePowerup(PowerupType::Magnet);
    EXPECT_EQ(magnets->getCompleteCount(), 1);
    EXPECT_FALSE(headStarts->isComplete());
    usePowerup(PowerupType::HeadStart);
    EXPECT_TRUE(headStarts->isComplete());
    EXPECT_EQ(magnets->getCompleteCount(), 1);
    // Posted without an object, so it can't be matched to either type and must be ignored.
    post("OnUsePowerup");  // no powerup
    usePowerup(PowerupType::Magnet);
    EXPECT_TRUE(magnets->isComplete());
}

TEST_F(ObjectiveKindsTest, DistanceAcrossRunsCompletesDuringTheRunThatReachesIt) {
    engine::RefPtr<Objective> mission = make(6, 400);
    startRun();
    fall(*mission, 0, 250, 5.0f);
    // No run has ended yet, so this count is made of the live run's distance.
    EXPECT_EQ(mission->getCompleteCount(), 250) << "the run's metres count while it lasts";
    endRun(250);
    // The run's end moves its 250 m into the stored count, which later runs add to.
    EXPECT_EQ(mission->saveState(), "0 400 250");
    // Frames after the run's end still change the distance, but they must not be added to the
    // stored 250.
    fall(*mission, 0, 300, 1.0f);
    EXPECT_EQ(mission->getCompleteCount(), 250) << "no run is counted between runs";
    startRun();
    // Reaches 250 + 149 = 399, one metre short.
    fall(*mission, 0, 149, 3.0f);
    EXPECT_FALSE(mission->isComplete());
    mRun.distance = 150;
    mission->update(1.0f / 60.0f);
    EXPECT_TRUE(mission->isComplete()) << "250 + 150 reached as soon as the run is at 150";
    EXPECT_EQ(mission->saveState(), "1 400 400");
}

TEST_F(ObjectiveKindsTest, ARunLeftFromThePauseScreenAddsNoMetres) {
    engine::RefPtr<Objective> mission = make(6, 400);
    startRun();
    fall(*mission, 0, 120, 2.0f);
    post("OnReturnToMainMenuFromGame");  // no "OnRunEnd"
    // Without a run end the 120 m are never moved into the stored count.
    EXPECT_EQ(mission->saveState(), "0 400 0");
    startRun();
    mRun.distance = 30;
    mission->update(0.1f);
    // Only the new run's 30 m. If the abandoned run had been kept, this would be 150.
    EXPECT_EQ(mission->getCompleteCount(), 30);
}

TEST_F(ObjectiveKindsTest, DistanceInOneRunStartsFromZeroEveryRun) {
    engine::RefPtr<Objective> mission = make(8, 200);
    startRun();
    fall(*mission, 0, 150, 3.0f);
    endRun(150);
    startRun();
    // The first run's 150 m must be gone. If they carried over, this run would complete the
    // mission at 50 m.
    fall(*mission, 0, 199, 3.0f);
    EXPECT_FALSE(mission->isComplete());
    EXPECT_EQ(mission->getMaxCount(), 0);
    // Six frames that stay at 199 m by rounding until the last one reaches 200.
    fall(*mission, 199, 200, 0.1f);
    EXPECT_TRUE(mission->isComplete());
}

TEST_F(ObjectiveKindsTest, DistanceSinceAnEventRestartsAtTheEvent) {
    struct Case {
        int type;
        const char* event;
    };
    for (const Case& c : {Case{11, "OnHeadBump"}, Case{18, "OnCatchCoin"}, Case{20, "OnTouchGround"}}) {
        SCOPED_TRACE(c.type);
        engine::RefPtr<Objective> kept = make(c.type, 100);
        // 90 m, the event, then 100 m more completes it at 190 m.
        startRun();
        fall(*kept, 0, 90, 2.0f);
        post(c.event);
        // Stops at 189 - 90 = 99 m after the event. The whole run is longer than 100 m, so this
        // fails if the event does not restart the count.
        fall(*kept, 90, 189, 2.0f);
        EXPECT_FALSE(kept->isComplete());
        fall(*kept, 189, 190, 0.1f);
        EXPECT_TRUE(kept->isComplete());
        endRun(190);
        // 90 m, the event, 95 m and the run ends: not complete.
        engine::RefPtr<Objective> missed = make(c.type, 100);
        startRun();
        fall(*missed, 0, 90, 2.0f);
        post(c.event);
        // Ends at 185 - 90 = 95 m after the event, and the run's end must not complete it.
        fall(*missed, 90, 185, 2.0f);
        endRun(185);
        EXPECT_FALSE(missed->isComplete());
    }
    // With no run in progress the event restarts the count at 0.
    engine::RefPtr<Objective> mission = make(11, 100);
    // The run object is still reachable while no run is in progress, so its 60 m are seen by the
    // event.
    RunInfo* live = RunInfo::getCurrent();
    mRun.distance = 60;
    post("OnHeadBump");
    EXPECT_EQ(live, &mRun);
    auto* distance = dynamic_cast<ObjectiveDropDistance*>(mission.get());
    ASSERT_NE(distance, nullptr);
    // The count is the stored number plus the run's distance. Storing -60 at 60 m makes it start
    // from 0, which is why a negative number is valid in the state text of this kind.
    EXPECT_EQ(distance->getStored(), -60);
}

TEST_F(ObjectiveKindsTest, DistanceWithinTimeCountsAnyStretchOfTheWindow) {
    struct Case {
        int metres;
        float seconds;
        bool complete;
    };
    // At a steady pace, 16 m in 2.5 s is 6.4 m/s, or 12.8 m in any 2 s, which is too little. 30 m
    // in 3.8 s is about 7.9 m/s, or 15.8 m in 2 s, which is enough although the whole fall takes
    // longer.
    const Case cases[] = {{16, 1.9f, true}, {16, 2.5f, false}, {14, 1.0f, false}, {30, 3.8f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.metres) + " m in " + std::to_string(c.seconds) + " s");
        engine::RefPtr<Objective> mission = make(4, 2, 15);  // 15 m within 2 s
        startRun();
        // The second of waiting shows that the window slides: 16 m in 1.9 s counts although 2.9 s
        // have passed since the start.
        fall(*mission, 0, 0, 1.0f);  // waiting on the ledge
        fall(*mission, 0, c.metres, c.seconds);
        EXPECT_EQ(mission->isComplete(), c.complete);
        EXPECT_EQ(mission->getMaxCount(), 0);
        endRun(c.metres);
    }
}

TEST_F(ObjectiveKindsTest, CoinCountsAtTheRunsEndMeetTheirRangeAndAnOddExactCountBecomesEven) {
    struct Case {
        int type;
        int low;
        int high;
        int coins;
        bool complete;
    };
    // Both ends of a range count, so 90 and 100 complete it while 88 and 102 do not. Coins are
    // credited at twice their base value, so a run's total is even and an odd exact target could
    // never be met. It is raised by one: 25 becomes 26 and 201 becomes 202.
    const Case cases[] = {
        {13, 400, 400, 400, true}, {13, 400, 400, 402, false}, {14, 90, 100, 90, true},
        {14, 90, 100, 100, true},  {14, 90, 100, 102, false},  {14, 90, 100, 88, false},
        {13, 25, 25, 26, true},    {13, 25, 25, 24, false},    {13, 201, 201, 202, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + "-" + std::to_string(c.high) + ": " + std::to_string(c.coins));
        engine::RefPtr<Objective> mission = make(c.type, c.low, c.high);
        startRun();
        // A run end without stats has no coin count to judge. It must neither complete the mission
        // nor stop it from judging the real end that follows.
        post("OnRunEnd");  // no stats
        EXPECT_FALSE(mission->isComplete());
        endRun(100, c.coins);
        EXPECT_EQ(mission->isComplete(), c.complete);
        EXPECT_EQ(mission->getMaxCount(), 0);
        EXPECT_EQ(mission->getCompleteCount(), 0);
    }
    engine::RefPtr<Objective> odd = make(13, 25, 25);
    EXPECT_EQ(odd->getDescription(), "End a run with exactly 26 coins");
    EXPECT_EQ(odd->saveState(), "0 26 26");
    // The raised target also applies to a loaded state, so a player who saved the mission with 201
    // can still complete it.
    engine::RefPtr<Objective> saved = ObjectiveFactory::createObjectiveFromState(13, "0 201 201");
    ASSERT_TRUE(saved) << "a level-15 mission saved before the change";
    EXPECT_EQ(saved->saveState(), "0 202 202");
    endRun(100, 202);
    EXPECT_TRUE(saved->isComplete());
}

TEST_F(ObjectiveKindsTest, DescriptionsComeFromTheShippedTexts) {
    struct Case {
        int type;
        int a;
        int b;
        const char* description;
    };
    // Type 4 is made with the seconds first and the metres second, the reverse of the order in its
    // text.
    const Case cases[] = {
        {0, 150, 0, "Catch coins worth 150 in total"},
        {4, 2, 15, "Fall 15 m within 2 seconds"},
        {6, 400, 0, "Fall 400 m in total"},
        {11, 100, 0, "Fall 100 m in one run without a head bump"},
        {13, 400, 400, "End a run with exactly 400 coins"},
        {14, 90, 100, "End a run with 90 to 100 coins"},
        {15, 1, 0, "Use 1 magnet(s)"},
        {20, 15, 0, "Fall 15 m in one run without touching a wall"},
    };
    for (const Case& c : cases) EXPECT_EQ(make(c.type, c.a, c.b)->getDescription(), c.description) << c.type;
}

TEST_F(ObjectiveKindsTest, StateTextsLoadAsWrittenAndADamagedOneGivesNoMission) {
    struct Case {
        int type;
        const char* state;
        const char* saved;  // null: damaged
    };
    // The whole text must parse: a missing field, an extra one or a trailing letter gives no
    // mission. Spaces, tabs and a single plus sign are accepted and are gone when the state is
    // written again. Targets must be above zero and a range must not be reversed. Type 4 keeps its
    // metres before its seconds and refuses a time that is not finite, too short or too long. The
    // types run from 0 to 20, so 21 and -1 give nothing.
    const Case cases[] = {
        {1, "1 5 3", "1 5 3"},
        {1, "0 5 3", "0 5 3"},
        {1, "7 5 3", "1 5 3"},  // any non-zero number is complete
        {1, " +0\t5  3 ", "0 5 3"},
        {6, "0 400 127", "0 400 127"},
        {11, "0 100 -60", "0 100 -60"},
        {4, "0 15 2.000000", "0 15 2.000000"},
        {4, "1 15 2.5", "1 15 2.500000"},
        {14, "0 90 100", "0 90 100"},
        {1, "", nullptr},
        {1, "1 5", nullptr},
        {1, "1 5 3 4", nullptr},
        {1, "1 5 3x", nullptr},
        {1, "1 0 0", nullptr},
        {1, "0 5 -1", nullptr},
        {1, "0 99999999999 0", nullptr},
        {1, "0 5 +-3", nullptr},
        {6, "0 0 5", nullptr},
        {4, "0 15 nan", nullptr},
        {4, "0 15 inf", nullptr},
        {4, "0 15 0.05", nullptr},
        {4, "0 15 1e30", nullptr},
        {4, "0 15", nullptr},
        {14, "0 100 90", nullptr},
        {21, "0 5 3", nullptr},
        {-1, "0 5 3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + ";" + c.state);
        engine::RefPtr<Objective> mission = ObjectiveFactory::createObjectiveFromState(c.type, c.state);
        if (!c.saved) {
            EXPECT_FALSE(mission);
            continue;
        }
        ASSERT_TRUE(mission);
        EXPECT_EQ(mission->saveState(), c.saved);
        EXPECT_EQ(mission->getObjectiveType(), c.type);
        EXPECT_FALSE(mission->getDescription().empty());
    }
    engine::RefPtr<Objective> count = ObjectiveFactory::createObjectiveFromState(1, "1 5 3");
    // The flag decides, not the numbers: the mission is complete with only 3 of 5 counted.
    EXPECT_TRUE(count->isComplete());
    EXPECT_EQ(count->getMaxCount(), 5);
    EXPECT_EQ(count->getCompleteCount(), 3);
}

TEST_F(ObjectiveKindsTest, CompletingQueuesOneNoticeAndALoadedCompleteMissionNone) {
    // Stays alive during the test, so the bumps below reach it as well. Being complete already, it
    // must not add a notice.
    engine::RefPtr<Objective> loaded = ObjectiveFactory::createObjectiveFromState(1, "1 2 2");
    engine::RefPtr<Objective> mission = make(1, 2);
    post("OnHeadBump");
    EXPECT_EQ(bannersQueued(), 0);
    post("OnHeadBump");
    EXPECT_TRUE(mission->isComplete());
    EXPECT_EQ(bannersQueued(), 1) << "one notice, for the mission that completed";
    post("OnHeadBump");
    // Completing by hand a second time must not announce it again.
    mission->onComplete();
    EXPECT_EQ(bannersQueued(), 1) << "never a second one";
}

TEST_F(ObjectiveKindsTest, AMissionStopsListeningWhenItGoes) {
    engine::RefPtr<Objective> mission = make(1, 2);
    // Drops the only reference, which destroys the mission. If it were still registered, the next
    // post would call into freed memory.
    mission.reset();
    post("OnHeadBump");  // reaches no destroyed mission
    // A new mission of the same kind completes with one bump, which shows that the notification
    // still reaches living missions.
    engine::RefPtr<Objective> next = make(1, 1);
    post("OnHeadBump");
    EXPECT_TRUE(next->isComplete());
}
