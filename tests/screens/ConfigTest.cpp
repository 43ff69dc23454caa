// The configuration's own operations: file names, the continue counter, the best score, the
// music fade, free coins, search paths and sheets, and the banner backgrounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "blixo/BuildSettings.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "screens/Config.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/HeadlessGL.h"

namespace {

using ConfigTest = ScreensFixture;

/// The frame names the asset manifest lists for `sheet`.
std::vector<std::string> manifestFrames(const std::string& sheet) {
    // The manifest holds one frame name per line; blank lines and lines starting with # are
    // skipped. A file that cannot be opened gives an empty list, which the caller has to reject,
    // or its loop over the frames would check nothing.
    std::ifstream in(testsupport::sourceDir() + "/assets/manifest/" + sheet + ".txt");
    std::vector<std::string> frames;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') frames.push_back(line);
    return frames;
}

TEST_F(ConfigTest, FileNamesGetTheHighDefinitionSuffixBeforeTheLastDot) {
    struct Case {
        const char* name;
        const char* standard;
        const char* high;
    };
    const Case cases[] = {
        {"splashscreen.png", "splashscreen.png", "splashscreen-hd.png"},
        {"gui.plist", "gui.plist", "gui-hd.plist"},
        {"a.b.png", "a.b.png", "a.b-hd.png"},
        {"obelixpro_regular_12.fnt", "obelixpro_regular_12.fnt", "obelixpro_regular_12-hd.fnt"},
    };
    Config* config = Config::getInstance();
    EXPECT_FALSE(config->useHD()) << "no view: standard definition";
    // 320 x 480 stays below 600 on both sides and means standard definition, while the 800 of the
    // second view is enough for high definition.
    FrameOnlyView standard(320.0f, 480.0f), high(480.0f, 800.0f);
    for (const Case& c : cases) {
        // Switching the view for every name shows that the definition follows the view attached at
        // the time of the call and is not fixed when the configuration is made.
        engine::Director::getInstance()->setOpenGLView(&standard);
        EXPECT_STREQ(config->convertFilename(c.name), c.standard);
        engine::Director::getInstance()->setOpenGLView(&high);
        EXPECT_STREQ(config->convertFilename(c.name), c.high);
    }
    // Both views are locals of this test, so the director must not keep a pointer to one of them.
    engine::Director::getInstance()->setOpenGLView(nullptr);
}

TEST_F(ConfigTest, ContinueCountDefaultsToTwoAndASetIsStoredAndAnnouncedOnce) {
    Config* config = Config::getInstance();
    EXPECT_EQ(config->getContinueCount(), 2);
    testsupport::NotificationRecorder changed("OnContinueCountChanged");
    config->setContinueCount(3);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(storedValue("ContinueCount"), "3");
    EXPECT_EQ(config->getContinueCount(), 3);
    // A stored 0 has to be told apart from a missing entry; treating it as "not set" would hand
    // the player the default of 2 again.
    config->setContinueCount(0);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(config->getContinueCount(), 0) << "none left is not the default";
}

TEST_F(ConfigTest, ContinueCountStaysWithinZeroAndTheMaximum) {
    constexpr int kMax = SaveManager::kMaxCount;
    Config* config = Config::getInstance();
    // Writing to the store directly goes round the setter, so this checks that reading limits the
    // value as well.
    SaveManager::getInstance()->setValueForKey("ContinueCount", "-2147483648");
    EXPECT_EQ(config->getContinueCount(), 0);
    SaveManager::getInstance()->setValueForKey("ContinueCount", "2147483647");
    EXPECT_EQ(config->getContinueCount(), kMax);
    // The read gives the maximum, and one more than that is written back as the maximum.
    config->setContinueCount(config->getContinueCount() + 1);  // a continue bought
    EXPECT_EQ(storedValue("ContinueCount"), std::to_string(kMax));
    config->setContinueCount(-5);
    EXPECT_EQ(storedValue("ContinueCount"), "0");
}

TEST_F(ConfigTest, BestScoreOnlyRisesAndEveryUpdateIsAnnounced) {
    struct Case {
        const char* what;
        std::optional<int> stored;
        int score;
        std::optional<int> expected;
    };
    // An empty `stored` means the key is missing, and an empty `expected` means it must still be
    // missing afterwards. A score of 0 on a fresh store is not higher than the 0 read for a
    // missing entry, so nothing is written.
    const Case cases[] = {
        {"higher replaces", 500, 800, 800},
        {"lower keeps", 500, 300, 500},
        {"equal keeps", 500, 500, 500},
        {"fresh store takes a positive score", std::nullopt, 10, 10},
        {"fresh store and 0 writes nothing", std::nullopt, 0, std::nullopt},
    };
    const std::string key = std::string("BestScore_") + blixo::settings::kLeaderboardId;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one save manager. The old keys go first, then the case's entry is
        // stored, and only then does `init` load it; in another order a case would see the score
        // of the one before.
        SaveManager::getInstance()->removeAllKeys();
        if (c.stored) storeEntries({{key, std::to_string(*c.stored)}});
        SaveManager::getInstance()->init();
        // A new recorder for each case starts counting at zero, so exactly one announcement is
        // expected even when the best score stays as it was.
        testsupport::NotificationRecorder updated("OnHiscoreUpdated");
        Config::getInstance()->updateHiscore(c.score);
        EXPECT_EQ(updated.count(), 1);
        EXPECT_EQ(storedValue(key.c_str()), c.expected ? std::to_string(*c.expected) : "(absent)");
        EXPECT_EQ(Config::getInstance()->getHiscore(), c.expected.value_or(0));
    }
}

class ConfigMusicTest : public ConfigTest {
protected:
    // Each music test starts with "menu" playing at full volume. The final `take` throws away the
    // backend calls made on the way, so that the tests count only what they cause themselves.
    void SetUp() override {
        ConfigTest::SetUp();
        ASSERT_TRUE(audio()->loadSoundsFrom("audio.plist"));
        config()->playmusic("menu");
        ASSERT_EQ(audio()->getCurrentMusic(), "menu");
        ASSERT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);
        mAudio->take();
    }
    Config* config() { return Config::getInstance(); }
    /// Calls of `line` among the backend calls since the last take.
    int taken(const std::string& line) {
        // `take` empties the record, so calls of other kinds are dropped along with the counted
        // ones, and a second question only sees what came later.
        const std::vector<std::string> calls = mAudio->take();
        return static_cast<int>(std::count(calls.begin(), calls.end(), line));
    }
};

TEST_F(ConfigMusicTest, FadeFallsByTheTimeGoneAndStopsTheMusicAtZero) {
    config()->updateMusic(0.05f);
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f) << "no fade asked for";
    EXPECT_TRUE(mAudio->take().empty());

    config()->fadeoutMusic();
    EXPECT_TRUE(config()->isMusicFading());
    int calls = 0;
    // Each step takes the elapsed seconds off the volume: ten steps of 0.05 leave 0.5 and nineteen
    // leave 0.05. Twenty should reach zero, but rounding may leave a tiny rest that needs one
    // more. The limit of 100 keeps a fade that never ends from hanging the test.
    while (config()->isMusicFading() && calls < 100) {
        config()->updateMusic(0.05f);
        ++calls;
        if (calls == 10) {
            EXPECT_NEAR(audio()->getMusicVolume(), 0.5f, 1e-4f);
        }
        if (calls == 19) {
            EXPECT_GT(audio()->getMusicVolume(), 0.0f) << "still audible after 0.95 s";
        }
    }
    EXPECT_GE(calls, 20);
    EXPECT_LE(calls, 21);
    EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
    EXPECT_EQ(taken("music.stop"), 1);
    EXPECT_EQ(audio()->getCurrentMusic(), "");

    config()->updateMusic(0.05f);
    EXPECT_TRUE(mAudio->take().empty()) << "the fade has ended";
}

TEST_F(ConfigMusicTest, ALongStepEndsTheFadeAtZeroNotBelow) {
    config()->fadeoutMusic();
    config()->updateMusic(0.7f);
    EXPECT_NEAR(audio()->getMusicVolume(), 0.3f, 1e-5f);
    // 0.3 less 0.7 would be -0.4; the volume has to stop at 0, and the music is stopped in the
    // same step.
    config()->updateMusic(0.7f);
    EXPECT_EQ(audio()->getMusicVolume(), 0.0f);
    EXPECT_FALSE(config()->isMusicFading());
    EXPECT_EQ(taken("music.stop"), 1);
}

TEST_F(ConfigMusicTest, PlaymusicHalfwayRestoresFullVolumeAndEndsTheFade) {
    config()->fadeoutMusic();
    for (int i = 0; i < 10; ++i) config()->updateMusic(0.05f);
    ASSERT_NEAR(audio()->getMusicVolume(), 0.5f, 1e-4f);
    // The fade's own volume calls are dropped here, so the list read below holds only what
    // `playmusic` does.
    mAudio->take();

    config()->playmusic("menu");
    EXPECT_FALSE(config()->isMusicFading());
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);
    const std::vector<std::string> calls = mAudio->take();
    // `rfind` with position 0 matches only at the start of the text, so this counts every call
    // beginning with "music.play", whatever follows it.
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [](const std::string& s) { return s.rfind("music.play", 0) == 0; }),
        0)
        << "the music keeps playing, it does not start again";

    // Thirty steps make 1.5 s, longer than a whole fade, so a fade that was still active would
    // have silenced the music by now.
    for (int i = 0; i < 30; ++i) config()->updateMusic(0.05f);
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 1.0f);
    EXPECT_EQ(taken("music.stop"), 0);
}

TEST_F(ConfigTest, FreeCoinsGoToTheWalletUndoubledAndAreAnnounced) {
    // The order matters: the entry is stored, the save manager loads it, and then the wallet reads
    // its 10 coins from there. The steps give 10 + 25 = 35, then 35 again, then 36.
    storeEntries({{"CoinAmount", "10"}});
    SaveManager::getInstance()->init();
    CoinManager::getInstance()->init();
    testsupport::NotificationRecorder changed("CoinCountChanged");
    struct Step {
        int points;
        int wallet;
    };
    const Step steps[] = {{25, 35}, {0, 35}, {1, 36}};
    int announced = 0;
    for (const Step& step : steps) {
        Config::getInstance()->gotFreeCoins(step.points);
        EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), step.wallet) << step.points;
        // The expected count rises by one in each step, so a missing announcement and a double one
        // both fail.
        EXPECT_EQ(changed.count(), ++announced) << "announced also for 0 points";
    }
    EXPECT_EQ(storedValue("CoinAmount"), "36");
}

TEST_F(ConfigTest, FreeCoinsMessageFillsInTheOneIntegerAndKeepsEverythingElse) {
    struct Case {
        std::string pattern;
        int points;
        std::string expected;
    };
    // Three hundred characters make sure that a long translation comes through whole and is not
    // cut to some fixed length.
    const std::string longText(300, 'x');
    // Only the first integer placeholder is filled in, with its width and alignment kept, so %5d
    // turns 7 into four spaces and a 7. Placeholders of other kinds stay as text, because there is
    // no argument for them, and %% becomes a single percent sign. The doubled backslash puts a
    // backslash and an n into the language file, which must come out as a line break.
    const Case cases[] = {
        {"You got %d free coins.\\nEnjoy!", 25, "You got 25 free coins.\nEnjoy!"},
        {"%d", -12, "-12"},
        {"[%5d]", 7, "[    7]"},
        {"[%-3i]", 7, "[7  ]"},
        {"[%123456789d]", 7, "[%123456789d]"},  // an absurd width stays text
        {"100%% of %d", 3, "100% of 3"},
        {"%d and %d", 4, "4 and %d"},
        {"%s: %d", 4, "%s: 4"},
        {"%n%x %d", 5, "%n%x 5"},
        {"no number", 9, "no number"},
        {"ends in %", 9, "ends in %"},
        {longText + " %d", 1, longText + " 1"},
    };
    // The resource root moves to the test's own directory, so the language file written for each
    // case is the one loaded.
    engine::FileUtils::getInstance().setResourceRoot(mDataDir.path().string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        testsupport::writeFile(mDataDir.file("language_en"), "tapjoy_received_message_text:" + c.pattern + "\n");
        // The manager is released so that a new one reads the file just rewritten, and no text of
        // the previous case remains.
        LanguageManager::release();
        LanguageManager::getInstance()->initWithLanguage("en");
        EXPECT_EQ(Config::freeCoinsMessageText(c.points), c.expected);
    }
}

TEST_F(ConfigTest, FreeCoinsMessageOfTheShippedTexts) {
    LanguageManager::getInstance()->initWithLanguage("en");
    EXPECT_EQ(Config::freeCoinsMessageText(40), "You got 40 free coins.\nEnjoy!");
}

TEST_F(ConfigTest, WithoutThePlatformThereIsNoConnectionAndFreeCoinsAskChangesNothing) {
    Config* config = Config::getInstance();
    EXPECT_FALSE(config->hasInternet());
    CoinManager::getInstance()->init();
    config->getFreeCoins();
    // Asking for coins grants none by itself: the wallet stays at 0 and no amount is saved.
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 0);
    EXPECT_EQ(storedValue("CoinAmount"), "(absent)");
}

class ConfigSheetsTest : public ConfigTest {
protected:
    void SetUp() override {
        ConfigTest::SetUp();
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, 640, 960));
        // The frame cache is shared by the process. Emptying it means that frames found later were
        // loaded by the test itself.
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    void TearDown() override {
        // The graphics context goes before the base class cleans up, the reverse of the order in
        // `SetUp`.
        mGL.reset();
        ConfigTest::TearDown();
    }
    std::unique_ptr<testsupport::HeadlessGL> mGL;
};

TEST_F(ConfigSheetsTest, PathsAreAppendedOnceBehindTheEnginesAndAllSixSheetsLoad) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // A path set beforehand shows that the configuration adds its own behind the existing ones and
    // does not replace them.
    files.setSearchPaths({"engine_first"});
    Config* config = Config::getInstance();
    EXPECT_TRUE(config->initPaths());
    EXPECT_TRUE(config->initPaths()) << "a second call adds and reads nothing new";
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"engine_first", "audio_android", "audio_android/sfx"}));
    // A name that cannot be found comes back unchanged, so a different result means the file was
    // located.
    EXPECT_NE(files.fullPathForFilename("logo.wav"), "logo.wav") << "effects are found through the paths";

    engine::SpriteFrameCache& cache = engine::SpriteFrameCache::getInstance();
    for (const char* sheet :
         {"blixo.plist", "ui_text.plist", "store.plist", "gui.plist", "tunnel_top.plist", "mainmenu.plist"}) {
        const std::vector<std::string> frames = manifestFrames(sheet);
        // Without this check an empty or missing manifest would let the sheet pass with no frame
        // looked up.
        ASSERT_FALSE(frames.empty()) << sheet;
        for (const std::string& frame : frames)
            EXPECT_NE(cache.spriteFrameByName(frame), nullptr) << sheet << ": " << frame;
    }
}

TEST_F(ConfigSheetsTest, BannerBackIsTheObjectiveSlotThirtyPointsWider) {
    Config* config = Config::getInstance();
    ASSERT_TRUE(config->initPaths());
    EXPECT_EQ(config->createNotificationBack(engine::Size(200.0f, 50.0f), engine::Size()), nullptr)
        << "no definition registered yet";

    config->initGUIDefinitions();
    // The width is 200 + 30 = 230 and the height stays 50. The second size is deliberately odd,
    // since it must not influence the result.
    engine::Node* back = config->createNotificationBack(engine::Size(200.0f, 50.0f), engine::Size(999.0f, 1.0f));
    ASSERT_NE(back, nullptr);
    EXPECT_NE(dynamic_cast<engine::Scale9Sprite*>(back), nullptr);
    EXPECT_EQ(back->getContentSize(), engine::Size(230.0f, 50.0f));
    config->resizeNotificationBack(back, engine::Size(100.0f, 80.0f), engine::Size(3.0f, 3.0f));
    EXPECT_EQ(back->getContentSize(), engine::Size(130.0f, 80.0f));
    // A missing background has to be accepted quietly; the call only needs to return.
    config->resizeNotificationBack(nullptr, engine::Size(100.0f, 80.0f), engine::Size());
}

}  // namespace
