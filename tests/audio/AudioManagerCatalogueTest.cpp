#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/audio/AudioManagerFixture.h"

namespace {

using AudioManagerCatalogueTest = AudioManagerFixture;
using Table = std::map<std::string, AudioManager::SoundInfo>;

// One expected row, holding just the values that come from the catalogue. The playback state of an
// entry is not listed, because expectEntries wants it to be zero.
struct EntryCase {
    const char* name;
    const char* file;
    bool loop;
    float volume;
};

// Compares a whole table with the expected rows. The size check together with a lookup by name
// rules out extra entries, provided the expected names are distinct. A failing ASSERT returns from
// this helper only, so the calling test still goes on to its next table.
void expectEntries(const Table& table, const std::vector<EntryCase>& expected) {
    ASSERT_EQ(table.size(), expected.size());
    for (const EntryCase& c : expected) {
        auto found = table.find(c.name);
        ASSERT_NE(found, table.end()) << c.name;
        const AudioManager::SoundInfo& info = found->second;
        EXPECT_EQ(info.file, c.file) << c.name;
        EXPECT_EQ(info.loop, c.loop) << c.name;
        EXPECT_FLOAT_EQ(info.volume, c.volume) << c.name;
        // These three change when a sound plays, so zeros show that loading alone starts nothing.
        EXPECT_EQ(info.soundId, 0u) << c.name;
        EXPECT_EQ(info.group, 0u) << c.name;
        EXPECT_EQ(info.lastPlayTime, 0u) << c.name;
    }
}

TEST_F(AudioManagerCatalogueTest, EntriesReadFileLoopAndVolume) {
    // Loop: true/false and integers (non-zero loops); Volume: real, integer or numeric text; an
    // entry without them does not loop and plays at full volume; a non-dictionary is skipped.
    expectEntries(
        audio()->getMusicTable(),
        {{"menu", "menu.ogg", true, 0.5f}, {"game", "game.ogg", true, 0.8f}, {"jingle", "jingle.ogg", false, 1.0f}});
    expectEntries(audio()->getEffectTable(), {{"coin1", "coin1.wav", false, 0.6f},
                                              {"coin2", "coin2.wav", false, 0.7f},
                                              {"drill", "drill.wav", true, 0.9f},
                                              {"hum", "hum.wav", true, 0.4f},
                                              {"whir", "whir.wav", true, 0.3f},
                                              {"stretch", "stretch.wav", false, 0.5f},
                                              {"plain", "plain.wav", false, 1.0f}});
}

TEST_F(AudioManagerCatalogueTest, VolumesOutsideTheUnitRangeAreReadAsTheNearestBound) {
    // A damaged catalogue's volumes (too loud, negative, infinite, not a number) never reach the
    // backend as such: each is read as 0 or 1.
    restartAudio();
    ASSERT_TRUE(loadCatalogue("volumes.plist"));
    expectEntries(audio()->getMusicTable(), {{"loud", "loud.ogg", false, 1.0f}, {"nan", "nan.ogg", false, 0.0f}});
    expectEntries(audio()->getEffectTable(), {{"negative", "negative.wav", false, 0.0f},
                                              {"infinite", "infinite.wav", false, 1.0f},
                                              {"minus_infinite", "minus_infinite.wav", false, 0.0f},
                                              {"edge", "edge.wav", false, 1.0f}});
    audio()->playMusic("loud", 0);
    EXPECT_FLOAT_EQ(mBackend->musicVolume, 1.0f);
    audio()->playSFX("negative");
    EXPECT_FLOAT_EQ(mBackend->effectsVolume, 0.0f);
}

// Loading copies a set as written and does not check its strings against the other tables: "mixed"
// keeps "no_such_effect", and "odd" keeps its type 7. Bad names and types only matter when the set
// is played.
TEST_F(AudioManagerCatalogueTest, SetsKeepTypeAndTheirStringsInFileOrder) {
    struct Case {
        const char* name;
        int type;
        std::vector<std::string> list;
    };
    const Case cases[] = {
        {"stretch", AudioManager::kEffectSet, {"coin1", "coin2"}},
        {"coin", AudioManager::kEffectSet, {"coin1", "coin2", "drill"}},
        {"tunes", AudioManager::kMusicSet, {"game", "jingle"}},
        {"odd", 7, {"coin1"}},
        {"empty", AudioManager::kEffectSet, {}},
        {"nolist", AudioManager::kEffectSet, {}},
        {"notype", AudioManager::kEffectSet, {"coin2"}},
        {"mixed", AudioManager::kEffectSet, {"coin1", "no_such_effect"}},
    };
    const auto& sets = audio()->getSetTable();
    // Needed beside the loop, which looks up expected names and so would not notice an extra set.
    EXPECT_EQ(sets.size(), std::size(cases));
    for (const Case& c : cases) {
        auto found = sets.find(c.name);
        ASSERT_NE(found, sets.end()) << c.name;
        EXPECT_EQ(found->second.type, c.type) << c.name;
        EXPECT_EQ(found->second.list, c.list) << c.name;
        EXPECT_EQ(audio()->getSetIndexCount(c.name), static_cast<int>(c.list.size())) << c.name;
    }
    // An unknown set counts 0 just like "empty", so the count cannot tell a caller whether a set
    // exists.
    EXPECT_EQ(audio()->getSetIndexCount("no_such_set"), 0);
}

TEST_F(AudioManagerCatalogueTest, EveryEffectFileIsPreloadedAndNoMusic) {
    restartAudio();
    EXPECT_TRUE(loadCatalogue("catalogue.plist"));
    Calls preloads = mBackend->take();
    // The order of preloading is not fixed by this test. Sorting makes the lists comparable, so
    // the expected list must stay in alphabetical order when an effect is added. A preloaded music
    // file would make the log longer and fail the comparison.
    std::sort(preloads.begin(), preloads.end());
    EXPECT_EQ(preloads, (Calls{"effect.preload coin1.wav", "effect.preload coin2.wav", "effect.preload drill.wav",
                               "effect.preload hum.wav", "effect.preload plain.wav", "effect.preload stretch.wav",
                               "effect.preload whir.wav"}));
}

TEST_F(AudioManagerCatalogueTest, UnusableCataloguesLeaveTheTablesAsTheyWere) {
    // Held by value, so these copies keep the state from before the loads. The files are then
    // loaded one after another into the same manager, and each must leave the tables intact for
    // the next.
    const Table music = audio()->getMusicTable();
    const Table effects = audio()->getEffectTable();
    const std::size_t setCount = audio()->getSetTable().size();
    const char* const files[] = {"no_such_file.plist",   "damaged.plist",     "no_sections.plist",
                                 "empty_sections.plist", "wrong_types.plist", "root_array.plist"};
    for (const char* file : files) {
        // The result is true even for a file that does not exist, so it does not tell whether any
        // entry was read.
        EXPECT_TRUE(loadCatalogue(file)) << file;
        EXPECT_EQ(audio()->getMusicTable().size(), music.size()) << file;
        EXPECT_EQ(audio()->getEffectTable().size(), effects.size()) << file;
        EXPECT_EQ(audio()->getSetTable().size(), setCount) << file;
        // Equal sizes would hide an entry that was overwritten in place, so one music file name
        // and one set count are checked as well.
        EXPECT_EQ(audio()->getMusicTable().at("menu").file, "menu.ogg") << file;
        EXPECT_EQ(audio()->getSetIndexCount("coin"), 3) << file;
    }
}

TEST_F(AudioManagerCatalogueTest, AMissingCatalogueOnAFreshManagerLeavesEverythingSilent) {
    restartAudio();
    EXPECT_TRUE(audio()->loadSoundsFrom("no_such_catalogue.plist"));
    EXPECT_TRUE(audio()->getMusicTable().empty());
    EXPECT_TRUE(audio()->getEffectTable().empty());
    EXPECT_TRUE(audio()->getSetTable().empty());
    audio()->playMusic("menu", 0);
    EXPECT_EQ(audio()->playSFX("coin1"), 0u);
    EXPECT_EQ(audio()->playFromSet("coin"), 0u);
    EXPECT_EQ(audio()->playSound("coin", 0), 0u);
    EXPECT_EQ(audio()->playFromSetAtIndex("coin", 0, 0), 0u);
    // Covers the load and all five ways of playing at once: no preload, no volume change and no
    // start reached the backend.
    EXPECT_TRUE(mBackend->take().empty());
    EXPECT_EQ(audio()->getCurrentMusic(), "");
}

TEST_F(AudioManagerCatalogueTest, ALaterCatalogueReplacesEntriesOfTheSameNameOnly) {
    // "drill" loops, so a successful start gives a non-zero id, which is needed below to recognise
    // the stop call.
    const std::uint32_t drillId = audio()->playSFX("drill");
    ASSERT_NE(drillId, 0u);
    // Empties the log, so that the next one holds only what loading the overlay causes.
    calls();
    EXPECT_TRUE(loadCatalogue("overlay.plist"));
    Calls log = calls();
    // The running instance of the replaced looping entry is stopped, not orphaned.
    EXPECT_NE(std::find(log.begin(), log.end(), "effect.stop " + std::to_string(drillId)), log.end());
    EXPECT_TRUE(mBackend->running.empty());
    EXPECT_NE(std::find(log.begin(), log.end(), "effect.preload extra.wav"), log.end());

    EXPECT_EQ(audio()->getMusicTable().at("menu").file, "menu_v2.ogg");
    EXPECT_FALSE(audio()->getMusicTable().at("menu").loop);
    EXPECT_EQ(audio()->getMusicTable().at("game").file, "game.ogg");
    EXPECT_EQ(effect("drill").file, "drill_v2.wav");
    // The new entry must not inherit the id of the stopped instance, or later stop and group calls
    // would act on a sound that is gone.
    EXPECT_EQ(effect("drill").soundId, 0u);
    EXPECT_EQ(effect("extra").file, "extra.wav");
    EXPECT_EQ(effect("coin1").file, "coin1.wav");
    // A set's list is replaced as a whole and not merged: "coin" goes from three names to one.
    EXPECT_EQ(audio()->getSetTable().at("coin").list, (std::vector<std::string>{"extra"}));
    EXPECT_EQ(audio()->getSetIndexCount("tunes"), 2);
}

TEST_F(AudioManagerCatalogueTest, SectionsAreSeparateNameSpaces) {
    // "menu" is only music, "coin1" only an effect: neither plays from the other section.
    EXPECT_EQ(audio()->playSFX("menu"), 0u);
    audio()->playMusic("coin1", 0);
    // One check serves both calls above, since a refused play sends nothing, not even a volume
    // change.
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(audio()->getCurrentMusic(), "");
}

TEST_F(AudioManagerCatalogueTest, TheCatalogueIsFoundThroughTheSearchPaths) {
    restartAudio();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // FileUtils is shared by the whole process, so the paths are copied before the change and put
    // back right after the load. The checks below read only the filled tables and no longer need
    // the added path.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.addSearchPath(testsupport::fixturePath("audio"));
    audio()->loadSoundsFrom("catalogue.plist");
    files.setSearchPaths(saved);
    EXPECT_EQ(audio()->getMusicTable().size(), 3u);
    EXPECT_EQ(audio()->getSetIndexCount("coin"), 3);
}

}  // namespace
