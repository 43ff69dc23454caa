// The missions manager: the table, the current level and its three missions in the save store,
// and the move to the next level.
#include <gtest/gtest.h>

#include <string>

#include "progression/ObjectiveFactory.h"
#include "progression/ObjectivesManager.h"
#include "tests/progression/ProgressionFixture.h"

namespace {

/// A table of 16 levels whose missions are easy to complete by hand: level n holds three head
/// bump counts of n + 1, n + 2 and n + 3, except level 1, which holds a distance total of 400 m,
/// a run count of 5 and a coin worth of 100.
class ObjectivesManagerTest : public ProgressionFixture {
protected:
    // Only the table is filled here. The current level and its three missions come from
    // loadState(), so a test calls that before it asks for a mission. Missions take positions 0 to
    // 2 in the order they are added, which is why level 1 always has the distance total at
    // position 0.
    static ObjectivesManager* filled() {
        ObjectivesManager* manager = ObjectivesManager::getInstance();
        for (int level = 0; level < ObjectivesManager::kLevelCount; ++level) {
            if (level == 1) {
                manager->addObjective(6, level, 400, 0);
                manager->addObjective(7, level, 5, 0);
                manager->addObjective(0, level, 100, 0);
                continue;
            }
            for (int k = 0; k < 3; ++k) manager->addObjective(1, level, level + 1 + k, 0);
        }
        return manager;
    }
    /// The manager as a new start-up restores it from what is on disk.
    static ObjectivesManager* restarted() {
        // The order matters: the store is read again first, then the old manager goes, so the new
        // one cannot lean on values held in memory. The table has to be full before loadState(),
        // which takes a mission from it wherever the saved text cannot be used.
        reloadedSaveStore();
        ObjectivesManager::release();
        ObjectivesManager* manager = filled();
        manager->loadState();
        return manager;
    }
    /// Completes the missions at `positions` by hand (through their own state texts).
    static void complete(ObjectivesManager* manager, std::initializer_list<int> positions) {
        for (int k : positions) {
            Objective* mission = manager->getObjectiveAtIndex(k);
            // A state text is "<complete> <target> <count>", so its first character is the
            // completion flag. "0 2 0" becomes "1 2 0": complete, although the count stays at 0.
            // The manager's checks for completion therefore follow the flag and not the count.
            std::string state = mission->saveState();
            state[0] = '1';
            // An ASSERT in a helper leaves only the helper; the calling test goes on after a
            // failure here.
            ASSERT_TRUE(mission->loadState(state));
        }
    }
};

}  // namespace

TEST_F(ObjectivesManagerTest, AFreshInstallStartsLevelZeroAndSavesItAtOnce) {
    ObjectivesManager* manager = filled();
    manager->loadState();
    EXPECT_EQ(manager->getCurrentLevel(), 0);
    ASSERT_EQ(manager->getObjectiveCount(), 3);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(manager->getObjectiveAtIndex(k)->getObjectiveType(), 1);
        EXPECT_EQ(manager->getObjectiveAtIndex(k)->getMaxCount(), k + 1);
        EXPECT_FALSE(manager->getObjectiveAtIndex(k)->isComplete());
    }
    EXPECT_EQ(manager->getObjectiveAtIndex(3), nullptr);
    EXPECT_EQ(manager->getObjectiveAtIndex(-1), nullptr);
    // No saveState() was called, so what is found from here on was written by loadState() itself.
    reloadedSaveStore();
    // A stored mission is its type, a semicolon and its state text: type 1, not complete, target
    // 1, count 0.
    EXPECT_EQ(stored("saved_objective_0"), "1;0 1 0");
    EXPECT_EQ(stored("saved_objective_1"), "1;0 2 0");
    EXPECT_EQ(stored("saved_objective_2"), "1;0 3 0");
    EXPECT_EQ(stored("SavedCurrentObjectivesLevel"), "0");
}

TEST_F(ObjectivesManagerTest, TheTableTakesThreeMissionsPerLevelAndNoMore) {
    ObjectivesManager* manager = ObjectivesManager::getInstance();
    manager->addObjective(6, 3, 400, 0);
    manager->addObjective(7, 3, 5, 0);
    manager->addObjective(1, 3, 2, 0);
    // The fourth mission for level 3 must be dropped without replacing one of the three or
    // spilling into level 4. The checks of entries (3, 2) and (4, 0) below cover both.
    manager->addObjective(9, 3, 80, 0);
    // With 16 levels the valid numbers are 0 to 15, so 16 and -1 are the nearest ones outside on
    // either side.
    manager->addObjective(9, 16, 80, 0);
    manager->addObjective(9, -1, 80, 0);
    EXPECT_EQ(manager->getEntry(3, 0).type, 6);
    EXPECT_EQ(manager->getEntry(3, 0).a, 400);
    EXPECT_EQ(manager->getEntry(3, 2).type, 1);
    // Reading outside the table is allowed too: position 3 and level 16 give an entry marked
    // kEmptyEntry.
    EXPECT_EQ(manager->getEntry(3, 3).type, ObjectivesManager::kEmptyEntry);
    EXPECT_EQ(manager->getEntry(4, 0).type, ObjectivesManager::kEmptyEntry);
    EXPECT_EQ(manager->getEntry(16, 0).type, ObjectivesManager::kEmptyEntry);
}

TEST_F(ObjectivesManagerTest, SavedMissionsComeBackAndDamagedOnesAreNewFromTheTable) {
    struct Case {
        const char* what;
        const char* level;
        const char* saved0;
        int expectedLevel;
        const char* expected0;  // what position 0 holds afterwards
    };
    const Case cases[] = {
        {"as saved", "1", "6;0 400 127", 1, "6;0 400 127"},
        {"complete", "1", "6;1 400 400", 1, "6;1 400 400"},
        {"a text without ;", "1", "6 0 400 127", 1, "6;0 400 0"},
        {"an unknown type", "1", "21;0 400 127", 1, "6;0 400 0"},
        {"a type that is not a number", "1", "six;0 400 127", 1, "6;0 400 0"},
        {"damaged numbers", "1", "6;0 400 ", 1, "6;0 400 0"},
        {"an empty text", "1", "", 1, "6;0 400 0"},
        {"a level outside the table", "16", "1;0 1 0", 0, "1;0 1 0"},
        {"a negative level", "-3", "1;0 1 0", 0, "1;0 1 0"},
        // Found by fuzz_mission_save: a level text that is not exactly a number stayed in the
        // store while the game played another level (or the number in front of it).
        {"a level that is not a number", "\xf9", "1;0 1 0", 0, "1;0 1 0"},
        {"a level with text after it", "3abc", "1;0 4 0", 3, "1;0 4 0"},
        {"a level with a space before it", " 2", "1;0 3 0", 2, "1;0 3 0"},
        {"no level", nullptr, "1;0 1 0", 0, "1;0 1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveManager* save = SaveManager::getInstance();
        save->removeAllKeys();
        if (c.level) save->setValueForKey("SavedCurrentObjectivesLevel", c.level);
        save->setValueForKey("saved_objective_0", c.saved0);
        save->setValueForKey("saved_objective_1", "7;0 5 2");
        save->setValueForKey("saved_objective_2", "0;0 100 36");
        save->synchronize();
        ObjectivesManager* manager = restarted();
        EXPECT_EQ(manager->getCurrentLevel(), c.expectedLevel);
        ASSERT_EQ(manager->getObjectiveCount(), 3);
        const Objective* first = manager->getObjectiveAtIndex(0);
        EXPECT_EQ(std::to_string(first->getObjectiveType()) + ";" + first->saveState(), c.expected0);
        EXPECT_EQ(manager->getObjectiveAtIndex(1)->saveState(), "0 5 2");
        EXPECT_EQ(manager->getObjectiveAtIndex(2)->getCompleteCount(), 36);
        reloadedSaveStore();
        EXPECT_EQ(stored("saved_objective_0"), c.expected0) << "what is played is what is stored";
        EXPECT_EQ(stored("SavedCurrentObjectivesLevel"), std::to_string(c.expectedLevel));
    }
}

TEST_F(ObjectivesManagerTest, UpdateDrivesTheMissionsAndSaveStateKeepsTheirProgress) {
    StubRun run;
    // Only the level is saved, so all three missions come new from the table with a count of 0.
    SaveManager::getInstance()->setValueForKey("SavedCurrentObjectivesLevel", "1");
    SaveManager::getInstance()->synchronize();
    ObjectivesManager* manager = restarted();
    ASSERT_EQ(manager->getObjectiveAtIndex(0)->getObjectiveType(), 6);
    startRun();
    run.distance = 127;
    manager->update(1.0f / 60.0f);
    // The distance is counted during the run, by update(), and does not wait for the run to end.
    EXPECT_EQ(manager->getObjectiveAtIndex(0)->getCompleteCount(), 127);
    // The run ends at the 127 m already counted. The total must stay 127 and not become 254.
    endRun(127);
    manager->saveState();
    EXPECT_EQ(restarted()->getObjectiveAtIndex(0)->saveState(), "0 400 127");
    EXPECT_EQ(stored("saved_objective_0"), "6;0 400 127");
    // The run count went from 0 to 1 through startRun() and endRun() together: one run, counted
    // once.
    EXPECT_EQ(stored("saved_objective_1"), "7;0 5 1");
}

TEST_F(ObjectivesManagerTest, TheLevelMovesOnOnlyWhenAllThreeAreComplete) {
    ObjectivesManager* manager = filled();
    manager->loadState();
    // The gap is left in the middle, so a check that looked only at the first or the last mission
    // would be caught.
    complete(manager, {0, 2});
    // The address is kept to show that the same mission object stays in place; equal values alone
    // would not rule out a new one.
    const Objective* kept = manager->getObjectiveAtIndex(1);
    manager->updateCurrentList();
    EXPECT_EQ(manager->getCurrentLevel(), 0) << "two of three complete: nothing changes";
    EXPECT_EQ(manager->getObjectiveAtIndex(1), kept);
    EXPECT_EQ(manager->getCompletedCount(), 2);

    complete(manager, {1});
    manager->updateCurrentList();
    EXPECT_EQ(manager->getCurrentLevel(), 1);
    ASSERT_EQ(manager->getObjectiveCount(), 3);
    EXPECT_EQ(manager->getObjectiveAtIndex(0)->getObjectiveType(), 6);
    EXPECT_EQ(manager->getCompletedCount(), 0);
    reloadedSaveStore();
    EXPECT_EQ(stored("SavedCurrentObjectivesLevel"), "1") << "the new level is saved at once";
    // The first 0 is the type and the one after the semicolon is the flag: type 0, not complete,
    // target 100, count 0.
    EXPECT_EQ(stored("saved_objective_2"), "0;0 100 0");
}

TEST_F(ObjectivesManagerTest, AfterTheSixteenthLevelTheFirstBeginsAgainWithNothingCounted) {
    SaveManager::getInstance()->setValueForKey("SavedCurrentObjectivesLevel", "15");
    // These match the table for level 15, whose targets are 15 + 1, 15 + 2 and 15 + 3.
    SaveManager::getInstance()->setValueForKey("saved_objective_0", "1;1 16 16");
    SaveManager::getInstance()->setValueForKey("saved_objective_1", "1;1 17 17");
    SaveManager::getInstance()->setValueForKey("saved_objective_2", "1;1 18 18");
    SaveManager::getInstance()->synchronize();
    ObjectivesManager* manager = restarted();
    EXPECT_EQ(manager->getCompletedCount(), 3);
    // The reward is read before updateCurrentList(), because afterwards the current level is 0 and
    // the same call would give 50.
    EXPECT_EQ(ObjectivesManager::rewardForLevel(manager->getCurrentLevel()), 800);
    EXPECT_EQ(ObjectivesManager::rewardForLevel(0), 50);
    manager->updateCurrentList();
    EXPECT_EQ(manager->getCurrentLevel(), 0);
    // The missions are those of level 0 with targets 1, 2 and 3, and neither flag nor count is
    // carried over from the round before.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(manager->getObjectiveAtIndex(k)->saveState(), "0 " + std::to_string(k + 1) + " 0");
}

TEST_F(ObjectivesManagerTest, OnlyTheCurrentMissionsListen) {
    ObjectivesManager* manager = filled();
    manager->loadState();
    complete(manager, {0, 1, 2});
    manager->updateCurrentList();  // level 1: distance, runs, coin worth
    startRun();
    // The head-bump missions of level 0 were replaced by the move to level 1, so this event has no
    // current mission to count it.
    post("OnHeadBump");
    EXPECT_EQ(manager->getObjectiveAtIndex(1)->getCompleteCount(), 1) << "runs started";
    // None of the three is complete yet, so this call must leave the level alone.
    manager->updateCurrentList();
    EXPECT_EQ(manager->getCurrentLevel(), 1);
    // Nothing is left to inspect after the release. The two events below pass if they return
    // without touching a mission that is gone.
    ObjectivesManager::release();
    post("OnRunStart");  // reaches no deleted mission
    post("OnHeadBump");
}
