// Powerups: the manager's two entries, counts kept in the save store, and the use notification.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pickups/Powerup.h"
#include "pickups/PowerupHeadStart.h"
#include "pickups/PowerupManager.h"
#include "tests/pickups/PickupsFixture.h"

namespace {

/// Keeps the powerups posted with "OnUsePowerup" and their counts at that moment.
struct PowerupUseRecorder {
    // The two lists grow together, one entry for each notification. A posted object that is not a
    // Powerup is kept as null with the count -1, so the indexes still match.
    std::vector<Powerup*> used;
    std::vector<int> countsSeen;
    // The callback holds a pointer to this struct, so a recorder must stay where it was built and
    // not be copied or moved. Declared last, the member is destroyed before the lists it writes
    // to.
    testsupport::NotificationRecorder recorder{"OnUsePowerup", [this](engine::Ref* object) {
                                                   auto* powerup = dynamic_cast<Powerup*>(object);
                                                   used.push_back(powerup);
                                                   countsSeen.push_back(powerup ? powerup->getCount() : -1);
                                               }};
};

class PowerupTest : public PickupsFixture {
protected:
    // The base class comes first, because it points the writable path at the temporary folder
    // before the store is opened. The powerup manager is left without init(), so each test can put
    // counts in the store before they are read.
    void SetUp() override {
        PickupsFixture::SetUp();
        PowerupManager::reset();
        SaveManager::getInstance()->init();
    }
    void TearDown() override {
        // Runs before the base class releases the save store that the counts are kept in.
        PowerupManager::reset();
        PickupsFixture::TearDown();
    }
};

}  // namespace

TEST_F(PowerupTest, InitBuildsTheHeadStartAndTheMagnetByType) {
    PowerupManager* manager = PowerupManager::getInstance();
    // Before init() the manager exists but has no entries, and a lookup gives null.
    EXPECT_EQ(manager->getPowerup(PowerupType::HeadStart), nullptr);
    manager->init();
    struct Entry {
        int type;
        const char* icon;
    };
    // The types are written as plain numbers on purpose: the same 0 and 1 appear in the save keys
    // "powerup_0_count" and "powerup_1_count", so renumbering them would swap players' counts.
    const Entry entries[] = {{0, "store_drill.png"}, {1, "store_magnet.png"}};
    for (const Entry& e : entries) {
        Powerup* powerup = manager->getPowerup(e.type);
        ASSERT_NE(powerup, nullptr) << e.type;
        EXPECT_EQ(static_cast<int>(powerup->getPowerupType()), e.type);
        EXPECT_EQ(powerup->getIconName(), e.icon);
        EXPECT_EQ(powerup->getCount(), 0);
    }
    auto* headStart = dynamic_cast<PowerupHeadStart*>(manager->getPowerup(PowerupType::HeadStart));
    ASSERT_NE(headStart, nullptr);
    EXPECT_EQ(headStart->getDistance(), 5000);
    EXPECT_EQ(dynamic_cast<PowerupHeadStart*>(manager->getPowerup(PowerupType::Magnet)), nullptr);
    // One step outside the range on either side gives null.
    EXPECT_EQ(manager->getPowerup(-1), nullptr);
    EXPECT_EQ(manager->getPowerup(2), nullptr);
}

TEST_F(PowerupTest, CountsComeFromTheSaveStoreAndEveryChangeIsWrittenAtOnce) {
    // Must be stored before init(), which is where the counts are read.
    SaveManager::getInstance()->setIntegerForKey("powerup_0_count", 3);
    SaveManager::getInstance()->setIntegerForKey("powerup_1_count", 0);
    PowerupManager::getInstance()->init();
    Powerup* headStart = PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart);
    Powerup* magnet = PowerupManager::getInstance()->getPowerup(PowerupType::Magnet);
    EXPECT_EQ(headStart->getCount(), 3);
    EXPECT_EQ(magnet->getCount(), 0);

    // Buying a magnet with none owned.
    magnet->add(1);
    EXPECT_EQ(magnet->getCount(), 1);
    // The default of -1 can't be a real count, so a key that was not written fails the check
    // instead of passing as 0.
    EXPECT_EQ(testsupport::reloadedSaveStore()->getIntegerForKey("powerup_1_count", -1), 1);
    EXPECT_EQ(SaveManager::getInstance()->getIntegerForKey("powerup_0_count", -1), 3);

    // The magnets go from 1 to 1 + 4 = 5 and the head starts from 3 to 3 - 1 = 2.
    magnet->add(4);
    headStart->use();
    SaveManager* stored = testsupport::reloadedSaveStore();
    EXPECT_EQ(stored->getIntegerForKey("powerup_1_count", -1), 5);
    EXPECT_EQ(stored->getIntegerForKey("powerup_0_count", -1), 2);

    // A new manager reads what was written.
    PowerupManager::reset();
    PowerupManager::getInstance()->init();
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart)->getCount(), 2);
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(PowerupType::Magnet)->getCount(), 5);
}

TEST_F(PowerupTest, UsingPostsThePowerupAfterTheCountWasTakenAndStored) {
    SaveManager::getInstance()->setIntegerForKey("powerup_0_count", 1);
    SaveManager::getInstance()->setIntegerForKey("powerup_1_count", 2);
    PowerupManager::getInstance()->init();
    Powerup* headStart = PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart);
    Powerup* magnet = PowerupManager::getInstance()->getPowerup(PowerupType::Magnet);
    PowerupUseRecorder recorder;
    headStart->use();
    magnet->use();
    ASSERT_EQ(recorder.used.size(), 2u);
    EXPECT_EQ(recorder.used[0], headStart);
    EXPECT_EQ(recorder.used[1], magnet);
    // The stored counts were 1 and 2. A listener that asks for the count during the notification
    // must see 0 and 1, the counts after the use.
    EXPECT_EQ(recorder.countsSeen, (std::vector<int>{0, 1}));
    // The last head start is gone, and so it stays after a restart.
    EXPECT_EQ(headStart->getCount(), 0);
    EXPECT_EQ(testsupport::reloadedSaveStore()->getIntegerForKey("powerup_0_count", -1), 0);
}

TEST_F(PowerupTest, CountsFromADamagedSaveStayWithinZeroAndTheMaximumThroughUseAndAdd) {
    constexpr int kMax = SaveManager::kMaxCount;
    // Written as text with setValueForKey, so the extreme numbers reach the file unchanged.
    // Loading must pull them to 0 and kMax.
    SaveManager::getInstance()->setValueForKey("powerup_0_count", "-2147483648");
    SaveManager::getInstance()->setValueForKey("powerup_1_count", "2147483647");
    PowerupManager::getInstance()->init();
    Powerup* headStart = PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart);
    Powerup* magnet = PowerupManager::getInstance()->getPowerup(PowerupType::Magnet);
    EXPECT_EQ(headStart->getCount(), 0);
    EXPECT_EQ(magnet->getCount(), kMax);

    headStart->use();
    magnet->add(1);
    EXPECT_EQ(headStart->getCount(), 0) << "none owned stays none";
    EXPECT_EQ(magnet->getCount(), kMax);
    magnet->use();
    EXPECT_EQ(magnet->getCount(), kMax - 1);
    // The count is kMax - 1 here, so a plain int addition would overflow. The result has to stop
    // at kMax.
    magnet->add(2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int. Added
    // to 0 it must still leave 0.
    headStart->add(-2147483647 - 1);
    EXPECT_EQ(magnet->getCount(), kMax);
    EXPECT_EQ(headStart->getCount(), 0);
    SaveManager* stored = testsupport::reloadedSaveStore();
    // Compared as text, to show that the damaged number was replaced in the store and not only
    // corrected in memory.
    EXPECT_STREQ(stored->getValueForKey("powerup_0_count", nullptr), "0");
    EXPECT_EQ(stored->getIntegerForKey("powerup_1_count", -1), kMax);
}

TEST_F(PowerupTest, ResetDeletesTheManagerAndItsPowerups) {
    PowerupManager::getInstance()->init();
    PowerupManager::reset();
    // getInstance() makes a new manager after the reset. It has not been through init(), so nulls
    // show that no entry was carried over.
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart), nullptr);
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(PowerupType::Magnet), nullptr);
}
