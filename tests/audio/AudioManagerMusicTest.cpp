/*
 * Checks the music rules of AudioManager by comparing the exact list of calls that reach the
 * recording backend. Reading calls() also empties the record, so each expectation covers only what
 * happened since the previous read, and a bare calls() discards setup noise. The current and
 * pending names are checked beside the record: a request made while muted waits as pending until
 * unmuting starts it, whereas music that is already playing carries on at volume 0.
 */
#include <string>

#include "tests/audio/AudioManagerFixture.h"

namespace {

using AudioManagerMusicTest = AudioManagerFixture;

TEST_F(AudioManagerMusicTest, PlayingTheCurrentMusicAgainChangesNothing) {
    audio()->playMusic("menu", 0);
    audio()->playMusic("menu", 0);
    EXPECT_EQ(calls(), (Calls{"music.volume 0.5", "music.play menu.ogg loop 0"}));
    EXPECT_EQ(audio()->getCurrentMusic(), "menu");
    // Also while paused: the music stays paused.
    audio()->pauseMusic();
    // The name is still the current one after a pause, so this request neither restarts nor
    // resumes it.
    audio()->playMusic("menu", 0);
    EXPECT_EQ(calls(), (Calls{"music.pause"}));
}

TEST_F(AudioManagerMusicTest, EachMusicStartsWithItsVolumeLoopFlagAndStartPosition) {
    struct Case {
        const char* name;
        int startPosition;
        Calls expected;
    };
    // The rows run on one manager, each replacing the music before it without a separate stop
    // call. The unknown name comes last, so the check after the loop can show that menu stayed
    // current.
    const Case cases[] = {
        {"game", 0, {"music.volume 0.8", "music.play game.ogg loop 0"}},
        {"jingle", 1234, {"music.volume 1", "music.play jingle.ogg once 1234"}},
        {"menu", 0, {"music.volume 0.5", "music.play menu.ogg loop 0"}},
        {"no_such_music", 0, {}},
    };
    for (const Case& c : cases) {
        audio()->playMusic(c.name, c.startPosition);
        EXPECT_EQ(calls(), c.expected) << c.name;
    }
    // An unknown name leaves the last started music current.
    EXPECT_EQ(audio()->getCurrentMusic(), "menu");
}

TEST_F(AudioManagerMusicTest, MusicRequestedWhileMutedStartsOnUnmute) {
    audio()->setMusicMute(true);
    EXPECT_EQ(calls(), (Calls{"music.volume 0"}));
    audio()->playMusic("menu", 0);
    // Not even the volume is sent: the whole start is put off.
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(audio()->getPendingMusic(), "menu");
    EXPECT_EQ(audio()->getCurrentMusic(), "");

    audio()->setMusicMute(false);
    // The order matters: unmuting sets 1 first, then the start sets the catalogue's 0.5. The other
    // way round, menu would play at full volume.
    EXPECT_EQ(calls(), (Calls{"music.volume 1", "music.volume 0.5", "music.play menu.ogg loop 0"}));
    EXPECT_EQ(audio()->getPendingMusic(), "");
    EXPECT_EQ(audio()->getCurrentMusic(), "menu");
}

TEST_F(AudioManagerMusicTest, OnlyTheLastRequestWhileMutedIsPending) {
    audio()->setMusicMute(true);
    audio()->playMusic("menu", 0);
    audio()->playMusic("game", 0);
    calls();
    audio()->setMusicMute(false);
    EXPECT_EQ(calls(), (Calls{"music.volume 1", "music.volume 0.8", "music.play game.ogg loop 0"}));
}

TEST_F(AudioManagerMusicTest, MutingKeepsTheMusicPlayingSilentlyAndUnmutingDoesNotRestartIt) {
    audio()->playMusic("menu", 0);
    calls();
    audio()->setMusicMute(true);
    // Menu is already current, so asking for it while muted leaves nothing pending and unmuting
    // has nothing to start.
    audio()->playMusic("menu", 0);
    EXPECT_EQ(calls(), (Calls{"music.volume 0"}));
    EXPECT_EQ(audio()->getPendingMusic(), "");
    audio()->setMusicMute(false);
    EXPECT_EQ(calls(), (Calls{"music.volume 1"}));
    EXPECT_EQ(audio()->getCurrentMusic(), "menu");
}

TEST_F(AudioManagerMusicTest, UnmutingWithoutBeingMutedStartsNothing) {
    audio()->setMusicMute(false);
    // Each call writes the volume again even when the switch does not change.
    audio()->setMusicMute(false);
    EXPECT_EQ(calls(), (Calls{"music.volume 1", "music.volume 1"}));
    EXPECT_EQ(audio()->getCurrentMusic(), "");
}

TEST_F(AudioManagerMusicTest, StopClearsCurrentAndPendingMusic) {
    audio()->playMusic("menu", 0);
    audio()->stopMusic();
    EXPECT_EQ(audio()->getCurrentMusic(), "");
    // The same name starts again here because stopping cleared the current music; without the stop
    // this request would be ignored.
    audio()->playMusic("menu", 0);
    EXPECT_EQ(calls(), (Calls{"music.volume 0.5", "music.play menu.ogg loop 0", "music.stop", "music.volume 0.5",
                              "music.play menu.ogg loop 0"}));

    audio()->setMusicMute(true);
    // Menu is current and game is pending at this point, so the stop has both to clear. The later
    // unmute then sends only its volume.
    audio()->playMusic("game", 0);
    audio()->stopMusic();
    EXPECT_EQ(audio()->getPendingMusic(), "");
    calls();
    audio()->setMusicMute(false);
    EXPECT_EQ(calls(), (Calls{"music.volume 1"}));
}

TEST_F(AudioManagerMusicTest, MusicVolumeIsZeroWhileMuted) {
    struct Case {
        bool muted;
        float volume;
        float engineVolume;
    };
    // The rows share one manager, and the mute switch is set before the volume. In the second row
    // 0.3 is asked for while muted and 0 arrives; in the third, unmuting lets 1.0 through.
    const Case cases[] = {{false, 0.3f, 0.3f}, {true, 0.3f, 0.0f}, {false, 1.0f, 1.0f}, {true, 0.9f, 0.0f}};
    for (const Case& c : cases) {
        audio()->setMusicMute(c.muted);
        audio()->setMusicVolume(c.volume);
        EXPECT_FLOAT_EQ(mBackend->musicVolume, c.engineVolume) << c.muted << " " << c.volume;
        EXPECT_FLOAT_EQ(audio()->getMusicVolume(), c.engineVolume) << c.muted << " " << c.volume;
    }
}

TEST_F(AudioManagerMusicTest, PauseResumeAndPositionPassStraightToTheEngine) {
    // No music has been started: the position comes from the backend, and pause and resume are
    // passed on all the same. Reading the position leaves no entry in the record.
    mBackend->musicPosition = 4321;
    EXPECT_EQ(audio()->getMusicPosition(), 4321);
    audio()->pauseMusic();
    audio()->resumeMusic();
    EXPECT_EQ(calls(), (Calls{"music.pause", "music.resume"}));
}

TEST_F(AudioManagerMusicTest, TheMusicSwitchIsSavedAtOnce) {
    const bool values[] = {true, false, true};
    for (bool muted : values) {
        audio()->setMusicMute(muted);
        EXPECT_EQ(audio()->getMusicMute(), muted);
        SaveManager* save = testsupport::reloadedSaveStore();
        ASSERT_NE(save->getValueForKey(AudioManager::kMusicMutedKey, nullptr), nullptr);
        // The default is the opposite of the expected value, so a missing entry cannot pass as a
        // saved one.
        EXPECT_EQ(save->getBoolForKey(AudioManager::kMusicMutedKey, !muted), muted);
    }
}

TEST_F(AudioManagerMusicTest, AMusicSetStartsItsEntryAndReturnsZero) {
    // Zero is the answer even though the music starts, so for a music set it does not signal
    // failure.
    EXPECT_EQ(audio()->playFromSetAtIndex("tunes", 1, 0), 0u);
    EXPECT_EQ(calls(), (Calls{"music.volume 1", "music.play jingle.ogg once 0"}));
    EXPECT_EQ(audio()->getCurrentMusic(), "jingle");
    // A muted music set entry becomes pending like any music request.
    audio()->setMusicMute(true);
    EXPECT_EQ(audio()->playFromSetAtIndex("tunes", 0, 0), 0u);
    EXPECT_EQ(audio()->getPendingMusic(), "game");
}

}  // namespace
