/*
 * Checks which backend calls AudioManager makes when effects are played, muted, grouped and
 * stopped, and what it keeps in each entry. An accepted play first sets the effects volume and
 * then starts the file: a looping effect yields an id that is stored in its entry, while any other
 * is started without one and returns 0. Sets and playSound lead to the same kind of start after
 * choosing a name. Because a name is refused for 70 ms after it was accepted, tests move their own
 * clock with advance() between plays. Each call of calls() hands over the log and empties it.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "foundation/Utils.h"
#include "tests/audio/AudioManagerFixture.h"

namespace {

using AudioManagerEffectsTest = AudioManagerFixture;

// Builds the log line expected when the backend is told to stop this id.
std::string stopOf(std::uint32_t id) {
    return "effect.stop " + std::to_string(id);
}

// A return of 0 does not mean refusal, since a non-looping effect gives 0 even when it plays. The
// group and the time are still written to the entry.
TEST_F(AudioManagerEffectsTest, ANonLoopingEffectIsFiredAndForgotten) {
    EXPECT_EQ(audio()->playSFX("coin1", 3), 0u);
    EXPECT_EQ(calls(), (Calls{"effects.volume 0.6", "effect.forget coin1.wav"}));
    EXPECT_EQ(effect("coin1").soundId, 0u);
    EXPECT_EQ(effect("coin1").group, 3u);
    EXPECT_EQ(effect("coin1").lastPlayTime, kStartTime);
}

TEST_F(AudioManagerEffectsTest, ALoopingEffectReturnsItsIdAndKeepsOneInstance) {
    const std::uint32_t first = audio()->playSFX("drill", 4);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(effect("drill").soundId, first);
    EXPECT_EQ(effect("drill").group, 4u);
    EXPECT_EQ(calls(), (Calls{"effects.volume 0.9", "effect.play drill.wav loop -> " + std::to_string(first)}));

    // Gets past the 70 ms guard; without it the second play would be refused and the first loop
    // would simply go on.
    advance(100);
    const std::uint32_t second = audio()->playSFX("drill", 5);
    ASSERT_NE(second, 0u);
    // The old instance is stopped before the new one starts, so one name never has two loops
    // running and the entry's single soundId is enough to reach it.
    EXPECT_EQ(calls(),
              (Calls{stopOf(first), "effects.volume 0.9", "effect.play drill.wav loop -> " + std::to_string(second)}));
    EXPECT_EQ(mBackend->running, (std::set<unsigned>{second}));
    EXPECT_EQ(effect("drill").soundId, second);
    EXPECT_EQ(effect("drill").group, 5u);
}

// The limit itself is accepted: a gap of 69 is refused and a gap of 70 plays.
TEST_F(AudioManagerEffectsTest, OneNameCannotRestartWithin70Milliseconds) {
    struct Case {
        std::uint32_t gap;
        bool secondPlays;
    };
    const Case cases[] = {{0, false}, {1, false}, {50, false}, {69, false}, {70, true}, {71, true}, {5000, true}};
    for (const Case& c : cases) {
        // Separates the cases, so that the first play of each one is not refused because of the
        // last play of the case before.
        advance(1000);
        ASSERT_EQ(audio()->playSFX("coin1"), 0u);
        calls();
        advance(c.gap);
        audio()->playSFX("coin1");
        // An accepted play of "coin1" logs two calls, the volume and the start; a refused one logs
        // none.
        EXPECT_EQ(calls().size(), c.secondPlays ? 2u : 0u) << "gap " << c.gap;
    }
}

// The gap is measured from the last accepted play. With plays at 0, 50 and 70 ms, the second is
// refused and the third is accepted because 70 - 0 reaches the limit. If the refusal had moved the
// time to 50, the third would see a gap of 20 and fail.
TEST_F(AudioManagerEffectsTest, ARefusedPlayDoesNotMoveTheGuard) {
    audio()->playSFX("coin1");
    advance(50);
    audio()->playSFX("coin1");
    EXPECT_EQ(effect("coin1").lastPlayTime, kStartTime);
    advance(20);
    audio()->playSFX("coin1");
    EXPECT_EQ(calls(), (Calls{"effects.volume 0.6", "effect.forget coin1.wav", "effects.volume 0.6",
                              "effect.forget coin1.wav"}));
}

TEST_F(AudioManagerEffectsTest, TheGuardIsPerNameAndSurvivesTheClockWrapping) {
    audio()->playSFX("coin1");
    audio()->playSFX("coin2");
    // Two names started at the same moment both play, with two calls each.
    EXPECT_EQ(calls().size(), 4u);

    struct Case {
        std::uint32_t first;
        std::uint32_t second;
        bool secondPlays;
    };
    // The gap is taken modulo 2^32. From 0xFFFFFFF0 to 0x20 it is 0x10 + 0x20 = 48 ms, which is
    // refused; to 0x36 it is 0x10 + 0x36 = 70 ms, which plays. From 0xFFFFFFFF to 0x45 it is 1 +
    // 69 = 70 ms as well.
    const Case cases[] = {
        {0xFFFFFFF0u, 0x00000020u, false}, {0xFFFFFFF0u, 0x00000036u, true}, {0xFFFFFFFFu, 0x00000045u, true}};
    for (const Case& c : cases) {
        restartAudio();
        loadCatalogue("catalogue.plist");
        mNow = c.first;
        audio()->playSFX("coin1");
        mNow = c.second;
        audio()->playSFX("coin1");
        auto log = calls();
        // Counts the starts instead of comparing the whole log, because reloading the catalogue
        // also logs preload calls.
        EXPECT_EQ(std::count(log.begin(), log.end(), "effect.forget coin1.wav"), c.secondPlays ? 2 : 1) << c.second;
    }
}

// The volume is one value shared by all effects, not one per sound. After "hum" it is 0.4,
// although the "drill" started at 0.9 is still looping.
TEST_F(AudioManagerEffectsTest, EachAcceptedPlaySetsTheGlobalEffectsVolumeFromItsEntry) {
    audio()->playSFX("drill");
    EXPECT_FLOAT_EQ(mBackend->effectsVolume, 0.9f);
    audio()->playSFX("hum");
    EXPECT_FLOAT_EQ(mBackend->effectsVolume, 0.4f);
    audio()->playSFX("plain");
    EXPECT_FLOAT_EQ(mBackend->effectsVolume, 1.0f);
    // A refused play leaves the volume alone.
    audio()->playSFX("drill");
    // The clock has not moved, so the gap for "drill" is 0 and the volume stays at the 1.0 set by
    // "plain" instead of going back to 0.9.
    EXPECT_FLOAT_EQ(mBackend->effectsVolume, 1.0f);
}

TEST_F(AudioManagerEffectsTest, UnknownNamesPlayNothing) {
    EXPECT_EQ(audio()->playSFX("no_such_effect"), 0u);
    EXPECT_EQ(audio()->playSound("no_such_name", 0), 0u);
    EXPECT_EQ(audio()->playFromSet("no_such_set"), 0u);
    EXPECT_EQ(audio()->playFromSetAtIndex("no_such_set", 0, 0), 0u);
    EXPECT_TRUE(calls().empty());
}

TEST_F(AudioManagerEffectsTest, MutedEffectsPlayNothingAndRunningLoopsGoSilent) {
    const std::uint32_t drill = audio()->playSFX("drill");
    calls();
    audio()->setSFXMute(true);
    EXPECT_EQ(calls(), (Calls{"effects.volume 0"}));
    // Muting turns the volume down but does not stop the loop, which keeps its id and can still be
    // paused or stopped.
    EXPECT_TRUE(mBackend->running.count(drill));

    // Rules out the 70 ms guard as the reason for the silence that follows.
    advance(1000);
    EXPECT_EQ(audio()->playSFX("coin1"), 0u);
    EXPECT_EQ(audio()->playSFX("whir"), 0u);
    EXPECT_EQ(audio()->playFromSet("coin"), 0u);
    EXPECT_EQ(audio()->playFromSetAtIndex("coin", 2, 0), 0u);
    EXPECT_EQ(audio()->playSound("stretch", 0), 0u);
    EXPECT_TRUE(calls().empty());

    // Unmuting zeroes the volume too; the next accepted play sets it from its entry.
    audio()->setSFXMute(false);
    // A loop that kept running through the mute therefore stays silent after unmuting until some
    // effect is accepted.
    EXPECT_EQ(calls(), (Calls{"effects.volume 0"}));
    // Plays at once although "coin1" was requested at this same clock time while muted: a play
    // refused by the mute does not start the guard.
    audio()->playSFX("coin1");
    EXPECT_EQ(calls(), (Calls{"effects.volume 0.6", "effect.forget coin1.wav"}));
}

TEST_F(AudioManagerEffectsTest, TheEffectsSwitchIsSavedAtOnce) {
    const bool values[] = {true, false, true};
    for (bool muted : values) {
        audio()->setSFXMute(muted);
        EXPECT_EQ(audio()->getSFXMute(), muted);
        SaveManager* save = testsupport::reloadedSaveStore();
        ASSERT_NE(save->getValueForKey(AudioManager::kSFXMutedKey, nullptr), nullptr);
        // The default passed in is the opposite of the expected value, so a missing entry cannot
        // pass by accident.
        EXPECT_EQ(save->getBoolForKey(AudioManager::kSFXMutedKey, !muted), muted);
    }
}

TEST_F(AudioManagerEffectsTest, SetupReadsBothSwitchesFromTheSaveStore) {
    struct Case {
        const char* sfx;  // stored value, null when absent
        const char* music;
        bool sfxMuted;
        bool musicMuted;
    };
    const Case cases[] = {{nullptr, nullptr, false, false},
                          {"1", nullptr, true, false},
                          {nullptr, "1", false, true},
                          {"1", "1", true, true},
                          {"0", "0", false, false}};
    for (const Case& c : cases) {
        // Both singletons are dropped, so that neither the switches in memory nor the stored
        // values of the previous case reach this one.
        AudioManager::end();
        SaveManager::release();
        SaveManager* save = SaveManager::getInstance();
        if (c.sfx) save->setValueForKey(AudioManager::kSFXMutedKey, c.sfx);
        if (c.music) save->setValueForKey(AudioManager::kMusicMutedKey, c.music);
        // A new manager starts unmuted whatever the store holds. The stored switches take effect
        // only in setupAudioManager(), so they must be in place before it is called.
        EXPECT_FALSE(audio()->getSFXMute());
        EXPECT_FALSE(audio()->getMusicMute());
        audio()->setupAudioManager();
        EXPECT_EQ(audio()->getSFXMute(), c.sfxMuted);
        EXPECT_EQ(audio()->getMusicMute(), c.musicMuted);
    }
}

TEST_F(AudioManagerEffectsTest, SetEntriesPlayByIndex) {
    struct Case {
        const char* set;
        int index;
        bool returnsId;
        Calls expected;
    };
    // Valid indexes run from 0 to count - 1; anything else returns 0 without a call. The id 1 in
    // the "drill" row holds only while that row is the first loop started in this test.
    const Case cases[] = {
        {"coin", 0, false, {"effects.volume 0.6", "effect.forget coin1.wav"}},
        {"coin", 1, false, {"effects.volume 0.7", "effect.forget coin2.wav"}},
        {"coin", 2, true, {"effects.volume 0.9", "effect.play drill.wav loop -> 1"}},
        {"coin", 3, false, {}},  // index == count
        {"coin", -1, false, {}},
        {"odd", 0, false, {}},  // neither music nor effects
        {"empty", 0, false, {}},
        {"nolist", 0, false, {}},
        {"notype", 0, false, {"effects.volume 0.7", "effect.forget coin2.wav"}},
        {"mixed", 1, false, {}},  // names an effect that does not exist
    };
    for (const Case& c : cases) {
        // "coin2" plays in two rows, from "coin" and from "notype", so without this step the guard
        // could refuse the second.
        advance(1000);
        const std::uint32_t id = audio()->playFromSetAtIndex(c.set, c.index, 0);
        EXPECT_EQ(id != 0, c.returnsId) << c.set << " " << c.index;
        EXPECT_EQ(calls(), c.expected) << c.set << " " << c.index;
    }
}

// Runs the same seed twice, first to predict the files and then to play them. The sequences match
// only if playFromSet draws exactly once per call with the same bounds; one extra draw would shift
// everything after it.
TEST_F(AudioManagerEffectsTest, ARandomEntryIsDrawnWithGenerateInt) {
    constexpr long kSeed = 20240611;
    constexpr int kDraws = 30;
    const std::string files[] = {"coin1.wav", "coin2.wav", "drill.wav"};
    Utils::seedRandom(kSeed);
    std::vector<std::string> expected;
    // The upper bound is exclusive, so the draws 0, 1 and 2 match the set's three names, which
    // files must list in the same order.
    for (int i = 0; i < kDraws; ++i) expected.push_back(files[Utils::generateInt(0, 3)]);

    Utils::seedRandom(kSeed);
    std::vector<std::string> played;
    for (int i = 0; i < kDraws; ++i) {
        // Random draws repeat names, and the guard would silently drop a repeat that came too
        // soon.
        advance(1000);
        audio()->playFromSet("coin");
        for (const std::string& call : calls()) {
            // The offsets are the prefix lengths, 14 and 12. A looping start has more text after
            // the file, so "effect.play drill.wav loop -> 1" is cut at the space found at 21,
            // giving 21 - 12 = 9 characters, "drill.wav". Volume and stop lines are passed over.
            if (call.rfind("effect.forget ", 0) == 0) played.push_back(call.substr(14));
            if (call.rfind("effect.play ", 0) == 0) played.push_back(call.substr(12, call.find(' ', 12) - 12));
        }
    }
    EXPECT_EQ(played, expected);
    // Shows that the seed reaches all three files within the 30 draws, so the match above is not
    // just one file repeated. Check this when changing the seed or the number of draws.
    EXPECT_EQ(std::set<std::string>(played.begin(), played.end()).size(), 3u);
}

TEST_F(AudioManagerEffectsTest, AnEmptyOrMissingSetDrawsNothing) {
    constexpr long kSeed = 77;
    Utils::seedRandom(kSeed);
    const int firstDraw = Utils::generateInt(0, 1000000);
    Utils::seedRandom(kSeed);
    EXPECT_EQ(audio()->playFromSet("empty"), 0u);
    EXPECT_EQ(audio()->playFromSet("nolist"), 0u);
    EXPECT_EQ(audio()->playFromSet("no_such_set"), 0u);
    // The generator was seeded again before the three calls, so getting the first number of the
    // sequence here shows that none of them used up a draw.
    EXPECT_EQ(Utils::generateInt(0, 1000000), firstDraw);
    EXPECT_TRUE(calls().empty());
}

TEST_F(AudioManagerEffectsTest, PlaySoundPrefersASetOverAnEffectOfTheSameName) {
    struct Case {
        const char* name;
        std::vector<std::string> allowedFiles;
    };
    const Case cases[] = {
        {"stretch", {"coin1.wav", "coin2.wav"}},  // a set and an effect: the set wins
        {"coin", {"coin1.wav", "coin2.wav", "drill.wav"}},
        {"hum", {"hum.wav"}},
    };
    for (const Case& c : cases) {
        // The choice within a set is random, so several rounds are played to give a wrong file
        // more chances to appear.
        for (int round = 0; round < 10; ++round) {
            advance(1000);
            audio()->playSound(c.name, 0);
            const Calls log = calls();
            // Must stop the test here, because log.back() is undefined on an empty vector. The
            // last call is the start of the file, as the volume is set before it.
            ASSERT_FALSE(log.empty()) << c.name;
            bool allowed = false;
            for (const std::string& file : c.allowedFiles)
                allowed = allowed || log.back().find(" " + file) != std::string::npos;
            EXPECT_TRUE(allowed) << c.name << ": " << log.back();
        }
    }
}

TEST_F(AudioManagerEffectsTest, GroupsPauseResumeAndStopTheirLoopingEffectsOnly) {
    const std::uint32_t drill = audio()->playSFX("drill", 2);
    const std::uint32_t hum = audio()->playSFX("hum", 2);
    const std::uint32_t whir = audio()->playSFX("whir", 3);
    // Shares group 2 but does not loop, so its entry has no id and the group calls below must pass
    // it over.
    audio()->playSFX("coin1", 2);
    calls();

    audio()->pauseGroup(2);
    EXPECT_EQ(mBackend->paused, (std::set<unsigned>{drill, hum}));
    audio()->unpauseGroup(2);
    EXPECT_TRUE(mBackend->paused.empty());
    Calls log = calls();
    // The order in which the members of a group are handled is not fixed here, so both lists are
    // sorted before comparing.
    std::sort(log.begin(), log.end());
    Calls expected = {"effect.pause " + std::to_string(drill), "effect.pause " + std::to_string(hum),
                      "effect.resume " + std::to_string(drill), "effect.resume " + std::to_string(hum)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(log, expected);

    audio()->stopGroup(2);
    EXPECT_EQ(mBackend->running, (std::set<unsigned>{whir}));
    EXPECT_EQ(effect("drill").soundId, 0u);
    // Stopping clears the group along with the id, so the entry no longer belongs to group 2.
    EXPECT_EQ(effect("drill").group, 0u);
    EXPECT_EQ(effect("hum").soundId, 0u);
    EXPECT_EQ(effect("whir").group, 3u);
    calls();
    // Group 2 has no running loop left and group 9 was never used; in both cases nothing is sent.
    audio()->pauseGroup(2);
    audio()->stopGroup(2);
    audio()->pauseGroup(9);
    EXPECT_TRUE(calls().empty());
}

TEST_F(AudioManagerEffectsTest, StopSFXStopsTheEntryWithThatId) {
    const std::uint32_t drill = audio()->playSFX("drill", 2);
    const std::uint32_t hum = audio()->playSFX("hum", 2);
    calls();
    // An idle entry such as "coin1" has soundId 0, so 0 must not be taken as a match for one of
    // those.
    audio()->stopSFX(0);
    // The sum is larger than either id, so it belongs to no entry.
    audio()->stopSFX(drill + hum + 100);
    EXPECT_TRUE(calls().empty());
    audio()->stopSFX(drill);
    EXPECT_EQ(calls(), (Calls{stopOf(drill)}));
    EXPECT_EQ(effect("drill").soundId, 0u);
    // The entry is reset as with stopGroup, while "hum" in the same group keeps running.
    EXPECT_EQ(effect("drill").group, 0u);
    EXPECT_EQ(effect("hum").soundId, hum);
    EXPECT_EQ(mBackend->running, (std::set<unsigned>{hum}));
}

// After end() the next audio() call yields a new manager with empty tables and no current music.
// It is unmuted even though the switch was saved, because setupAudioManager() has not been called
// on it.
TEST_F(AudioManagerEffectsTest, EndDestroysTheManager) {
    audio()->setSFXMute(true);
    audio()->playMusic("menu", 0);
    AudioManager::end();
    EXPECT_TRUE(audio()->getEffectTable().empty());
    EXPECT_FALSE(audio()->getSFXMute());
    EXPECT_EQ(audio()->getCurrentMusic(), "");
}

}  // namespace
