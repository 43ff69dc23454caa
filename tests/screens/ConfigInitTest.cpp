// Config::init: every service starts, from the store loaded first, and the configuration's
// registrations live exactly as long as it does.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Scheduler.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "screens/Config.h"
#include "tests/screens/ScreensFixture.h"

namespace {

// Runs the configuration's start-up and checks its effect through the singletons it starts:
// wallet, audio, powerups, character parts, language, banners and missions. Where a test needs
// saved data, it writes the entries before calling `init`, because the services take their state
// from the store during that call. The two helpers ask the scheduler and the notification center
// whether the configuration is registered, which lets the tests compare the state before `init`,
// after it and after `release`.
class ConfigInitTest : public ScreensFixture {
protected:
    static bool fadeTimerScheduled(const Config* config) {
        return engine::Director::getInstance()->getScheduler()->isScheduled(
            engine::scheduleSelector(&Config::updateMusic), config);
    }
    static bool observesAchievements(const Config* config) {
        return engine::NotificationCenter::sharedNotificationCenter()->isRegistered(
            config, engine::callFuncOSelector(&Config::onAchievementsLoaded), "OnAchievementsLoaded");
    }
};

TEST_F(ConfigInitTest, ServicesStartFromTheStoreLoadedFirst) {
    // The saved numbers differ from the defaults a service would otherwise show, such as 4
    // continues against 2, and the two powerup counts differ from each other, so a service that
    // skipped the store or mixed up its keys would be noticed. Only mission 0 is saved; the other
    // two of level 2 have to come from the table.
    storeEntries({{"CoinAmount", "75"},
                  {"SFXMuted", "1"},
                  {"MusicMuted", "1"},
                  {"ContinueCount", "4"},
                  {"powerup_0_count", "3"},
                  {"powerup_1_count", "5"},
                  {"store_legs_et.png_bought", "1"},
                  {"selected_part_1", "et_"},
                  {"SavedCurrentObjectivesLevel", "2"},
                  {"saved_objective_0", "12;0 1000 640"}});
    Config* config = Config::getInstance();
    // Getting the instance must not register anything yet; otherwise the checks after `init` would
    // prove nothing about `init`.
    ASSERT_FALSE(fadeTimerScheduled(config));
    ASSERT_FALSE(observesAchievements(config));

    config->init();

    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 75) << "the wallet read the loaded store";
    EXPECT_TRUE(audio()->getSFXMute()) << "the audio switches read the loaded store";
    EXPECT_TRUE(audio()->getMusicMute());
    EXPECT_EQ(config->getContinueCount(), 4);
    EXPECT_EQ(FMButton::getDefaultActivateSound(), "menu_button");
    FMButton* button = FMButton::buttonWithBackground(engine::Node::create(), nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getActivateSound(), "menu_button") << "buttons built after start-up click";
    EXPECT_TRUE(fadeTimerScheduled(config));
    for (const char* frame : {"ui_custom_button.png", "go_shadebox.png", "go_objective_slot.png", "go_obj_back.png"})
        EXPECT_NE(GUIFactory::getInstance()->getSpriteDefinition(frame), nullptr) << frame;
    EXPECT_EQ(LanguageManager::getInstance()->getLanguageId(), "en");
    ASSERT_NE(PowerupManager::getInstance()->getPowerup(0), nullptr);
    ASSERT_NE(PowerupManager::getInstance()->getPowerup(1), nullptr);
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(0)->getCount(), 3) << "the powerups read the loaded store";
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(1)->getCount(), 5);
    EXPECT_STREQ(LanguageManager::getInstance()->getText("button_message_ok"), "OK");
    CharacterManager* parts = CharacterManager::getInstance();
    EXPECT_EQ(parts->getPartCount(), 17);
    // Part 4 is the one whose purchase was saved under `store_legs_et.png_bought`, and the prefix
    // saved as `selected_part_1` comes back for the legs.
    EXPECT_TRUE(parts->getPartInfo(4)->bought) << "the character parts read the loaded store";
    EXPECT_EQ(parts->getSelectedPartPrefix(CharacterPartType::Legs), "et_");
    EXPECT_EQ(VisualNotificationManager::getInstance()->getDelegate(), config) << "the banners' backgrounds";
    ObjectivesManager* missions = ObjectivesManager::getInstance();
    EXPECT_EQ(missions->getCurrentLevel(), 2) << "the missions read the loaded store";
    ASSERT_EQ(missions->getObjectiveCount(), 3);
    // A saved mission is its type, a semicolon and its state. From "12;0 1000 640" the type 12
    // selects the mission and the rest is the state it reports back.
    EXPECT_EQ(missions->getObjectiveAtIndex(0)->saveState(), "0 1000 640");
    EXPECT_EQ(missions->getObjectiveAtIndex(1)->getDescription(), "Fall 200 m in one run")
        << "new from the table, described in the loaded language";
    EXPECT_TRUE(observesAchievements(config));
    // No expectation follows: the observer runs against the fully started services and simply has
    // to return.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnAchievementsLoaded");
}

TEST_F(ConfigInitTest, ARejectedStoreStartsEveryServiceFromItsDefaults) {
    // The entry is flushed to disk before the instance is purged, so `init` meets it as data read
    // back and not as a value still held in memory.
    engine::UserDefault::getInstance().setStringForKey("SavedDataKey", "bm90IGEgc2F2ZSBibG9jaw==");
    ASSERT_TRUE(engine::UserDefault::getInstance().flush());
    engine::UserDefault::purge();

    Config* config = Config::getInstance();
    config->init();
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 0);
    EXPECT_FALSE(audio()->getSFXMute());
    EXPECT_FALSE(audio()->getMusicMute());
    EXPECT_EQ(config->getContinueCount(), 2);
    EXPECT_EQ(config->getHiscore(), 0);
    ASSERT_NE(PowerupManager::getInstance()->getPowerup(0), nullptr);
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(0)->getCount(), 0);
}

TEST_F(ConfigInitTest, StartUpMakesThePowerupsWithTheirSavedCounts) {
    // Looking the powerups up by type instead of by number ties `HeadStart` to `powerup_0_count`
    // and `Magnet` to `powerup_1_count`; the unequal counts would reveal a swap.
    storeEntries({{"powerup_0_count", "2"}, {"powerup_1_count", "7"}});
    Config::getInstance()->init();
    Powerup* headStart = PowerupManager::getInstance()->getPowerup(PowerupType::HeadStart);
    Powerup* magnet = PowerupManager::getInstance()->getPowerup(PowerupType::Magnet);
    ASSERT_NE(headStart, nullptr);
    ASSERT_NE(magnet, nullptr);
    EXPECT_EQ(headStart->getCount(), 2);
    EXPECT_EQ(magnet->getCount(), 7);
}

TEST_F(ConfigInitTest, TheMissionTableHoldsSixteenLevelsAndAFreshInstallStartsTheFirst) {
    Config::getInstance()->init();
    ObjectivesManager* missions = ObjectivesManager::getInstance();
    struct Cell {
        int level;
        int index;
        int type;
        int a;
        int b;
    };
    // Each row is level, index, type, a, b. The sample reaches from level 0 to level 15, the last
    // of sixteen, and the loop after it only makes sure that no place in the table is empty.
    const Cell cells[] = {{0, 0, 0, 150, 0},     {0, 1, 6, 400, 0},     {0, 2, 1, 2, 0},   {2, 2, 15, 1, 0},
                          {7, 0, 4, 2, 15},      {7, 2, 13, 25, 25},    {9, 0, 20, 15, 0}, {9, 1, 14, 90, 100},
                          {11, 2, 13, 400, 400}, {13, 1, 10, 9001, 0},  {15, 0, 13, 201, 201},
                          {15, 1, 6, 45000, 0},  {15, 2, 1, 100, 0}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::to_string(c.level) + "/" + std::to_string(c.index));
        const ObjectivesManager::Entry& entry = missions->getEntry(c.level, c.index);
        EXPECT_EQ(entry.type, c.type);
        EXPECT_EQ(entry.a, c.a);
        EXPECT_EQ(entry.b, c.b);
    }
    for (int level = 0; level < ObjectivesManager::kLevelCount; ++level)
        for (int k = 0; k < ObjectivesManager::kObjectivesPerLevel; ++k)
            EXPECT_NE(missions->getEntry(level, k).type, ObjectivesManager::kEmptyEntry) << level << "/" << k;
    EXPECT_EQ(missions->getCurrentLevel(), 0);
    // A fresh install also saves its first missions at once, as type, semicolon, a leading 0, then
    // a and b. The cell {0, 1, 6, 400, 0} therefore becomes "6;0 400 0".
    EXPECT_EQ(storedValue("saved_objective_0"), "0;0 150 0");
    EXPECT_EQ(storedValue("saved_objective_1"), "6;0 400 0");
    EXPECT_EQ(storedValue("saved_objective_2"), "1;0 2 0");
    EXPECT_EQ(storedValue("SavedCurrentObjectivesLevel"), "0");
}

TEST_F(ConfigInitTest, TheDirectorsSchedulerDrivesTheMusicFade) {
    Config* config = Config::getInstance();
    config->init();
    ASSERT_TRUE(audio()->loadSoundsFrom("audio.plist"));
    config->playmusic("menu");
    mAudio->take();
    config->fadeoutMusic();
    runFrames(45);  // 0.75 s: fifteen timer calls
    EXPECT_TRUE(config->isMusicFading());
    // After 0.75 s of a one-second fade a quarter of the volume is left. The tolerance is slightly
    // more than one 0.05 step, so one timer call more or less still passes.
    EXPECT_NEAR(audio()->getMusicVolume(), 0.25f, 0.06f);
    // Twenty more frames make 65, about 1.08 s in all, which is past the end of the fade.
    runFrames(20);
    EXPECT_FALSE(config->isMusicFading());
    EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
    EXPECT_EQ(audio()->getCurrentMusic(), "");
}

TEST_F(ConfigInitTest, ReleasingTheConfigurationTakesItsRegistrationsAway) {
    Config* config = Config::getInstance();
    config->init();
    // The release happens in the middle of a fade, when the timer still has work to do.
    config->fadeoutMusic();
    Config::release();
    EXPECT_FALSE(fadeTimerScheduled(config));
    EXPECT_FALSE(observesAchievements(config));
    EXPECT_EQ(VisualNotificationManager::getInstance()->getDelegate(), nullptr);
    // Neither the timer nor the notification may reach the destroyed object.
    runFrames(10);
    // With the registration gone, nobody is left to receive this, and posting it must pass without
    // effect.
    engine::NotificationCenter::sharedNotificationCenter()->postNotification("OnAchievementsLoaded");
    EXPECT_NE(Config::getInstance(), nullptr) << "a new configuration can be made";
}

}  // namespace
