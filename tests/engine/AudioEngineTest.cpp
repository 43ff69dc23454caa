/*
 * Checks the audio engine against SDL_mixer itself: after most calls the engine's own answer is
 * compared with the mixer's channel counts, volumes and music state. The fixture selects SDL's
 * dummy driver, so no sound hardware is needed, and writes sine tones as WAV files into a
 * temporary directory. The engine is a singleton that opens its device on first use, so it is shut
 * down around each test to start from a closed device. The last test covers a plain path function
 * and needs no fixture.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::SimpleAudioEngine;

constexpr int kSampleRate = 22050;
constexpr double kToneHz = 440.0;
constexpr double kPi = 3.14159265358979323846;

// Writes the lowest byte first, whatever the byte order of the machine: 22050 is 0x5622, so four
// bytes come out as 22 56 00 00.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A mono 16-bit PCM WAV file holding `seconds` of a sine tone.
std::string sineWav(double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * kSampleRate);
    const std::uint32_t dataBytes = samples * 2;
    std::string wav = "RIFF";
    // The RIFF size leaves out its own 8-byte tag and length, so the 44-byte header counts as 36.
    // Five seconds are 110250 samples or 220500 data bytes, which gives 220536 here.
    appendLittleEndian(wav, 36 + dataBytes, 4);
    wav += "WAVEfmt ";
    appendLittleEndian(wav, 16, 4);
    appendLittleEndian(wav, 1, 2);                // PCM
    appendLittleEndian(wav, 1, 2);                // mono
    appendLittleEndian(wav, kSampleRate, 4);      // sample rate
    appendLittleEndian(wav, kSampleRate * 2, 4);  // byte rate
    appendLittleEndian(wav, 2, 2);                // block align
    appendLittleEndian(wav, 16, 2);               // bits per sample
    wav += "data";
    appendLittleEndian(wav, dataBytes, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        // A peak of 8000 stays well inside the 16-bit limit of 32767, so the conversion below
        // cannot overflow.
        double v = std::sin(2.0 * kPi * kToneHz * i / kSampleRate) * 8000.0;
        // Going through int16_t and the mask keeps the two's complement bits of negative samples:
        // -1 is written as FF FF.
        appendLittleEndian(wav, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF, 2);
    }
    return wav;
}

// An argument of -1 makes SDL_mixer report the number of channels without changing it.
int mixChannelCount() {
    return Mix_AllocateChannels(-1);
}

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the engine is shut down and used again, because SDL reads the driver name
        // when audio is opened.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        SimpleAudioEngine::end();
        mShort = mDir.file("short.wav");
        mLong = mDir.file("long.wav");
        mMusic = mDir.file("music.wav");
        // The lengths matter: 0.1 s is for effects that loop or whose end is not checked, while 5
        // s outlasts the checks on effects that do not loop. The 4 s of music bound the positions
        // tested below.
        testsupport::writeFile(mShort, sineWav(0.1));
        testsupport::writeFile(mLong, sineWav(5.0));
        testsupport::writeFile(mMusic, sineWav(4.0));
    }
    void TearDown() override {
        // Closes the audio while the files still exist, since mDir is destroyed with the fixture
        // after this. The driver is then set back for the test that replaces it.
        SimpleAudioEngine::end();
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    SimpleAudioEngine& audio() { return SimpleAudioEngine::getInstance(); }

    testsupport::TempDir mDir;
    std::string mShort;
    std::string mLong;
    std::string mMusic;
};

TEST_F(AudioEngineTest, EveryRunningInstanceGetsItsOwnIdAndChannelsGrow) {
    // More than the 8 channels SDL_mixer starts with, so the engine has to add channels while all
    // others are busy.
    constexpr int kInstances = 40;
    std::set<unsigned> ids;
    for (int i = 0; i < kInstances; ++i) {
        unsigned id = audio().playEffect(mLong, i % 2 == 0);
        ASSERT_NE(id, 0u) << "instance " << i;
        ids.insert(id);
    }
    ASSERT_TRUE(audio().isAvailable());
    // The set merges equal ids, so a size of 40 proves that no id was given twice.
    EXPECT_EQ(ids.size(), static_cast<std::size_t>(kInstances));
    EXPECT_GE(mixChannelCount(), kInstances);
    EXPECT_EQ(Mix_Playing(-1), kInstances);
    for (unsigned id : ids) EXPECT_TRUE(audio().isEffectPlaying(id)) << id;
}

TEST_F(AudioEngineTest, FilesThatCannotPlayGiveNoId) {
    testsupport::writeFile(mDir.file("garbage.wav"), "RIFF this is not a sound");
    const std::vector<std::string> files = {"", mDir.file("missing.wav"), mDir.file("garbage.wav")};
    for (const std::string& file : files) {
        audio().preloadEffect(file);
        EXPECT_EQ(audio().playEffect(file, false), 0u) << file;
        EXPECT_EQ(audio().playEffect(file, true), 0u) << file;
        audio().playAndForgetEffect(file);
        audio().unloadEffect(file);
    }
    // The mixer is asked only if a device is open, as failed loads alone need not have opened one.
    if (audio().isAvailable()) {
        EXPECT_EQ(Mix_Playing(-1), 0);
    }
}

TEST_F(AudioEngineTest, StoppingALoopingInstanceLeavesLaterInstancesAlone) {
    // The clip lasts only 0.1 s, so it must loop; otherwise it could end by itself and hide
    // whether stopEffect() worked.
    unsigned first = audio().playEffect(mShort, true);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(first));
    audio().stopEffect(first);
    EXPECT_FALSE(audio().isEffectPlaying(first));
    EXPECT_EQ(Mix_Playing(-1), 0);

    // The next instance most likely lands on the freed channel; the old id must not reach it.
    unsigned second = audio().playEffect(mShort, true);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    audio().stopEffect(first);
    audio().pauseEffect(first);
    EXPECT_TRUE(audio().isEffectPlaying(second));
    EXPECT_FALSE(audio().isEffectPaused(second));
    // The mixer's own counts confirm that the calls with the old id neither stopped nor paused the
    // channel now in use.
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_EQ(Mix_Paused(-1), 0);
}

TEST_F(AudioEngineTest, PauseAndResumeOneInstance) {
    unsigned a = audio().playEffect(mLong, true);
    unsigned b = audio().playEffect(mLong, false);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);

    audio().pauseEffect(a);
    EXPECT_TRUE(audio().isEffectPaused(a));
    // A paused instance still counts as playing; only stopping it or reaching its end changes
    // that.
    EXPECT_TRUE(audio().isEffectPlaying(a));
    EXPECT_FALSE(audio().isEffectPaused(b));
    EXPECT_EQ(Mix_Paused(-1), 1);

    audio().resumeEffect(a);
    EXPECT_FALSE(audio().isEffectPaused(a));
    EXPECT_TRUE(audio().isEffectPlaying(a));
    EXPECT_EQ(Mix_Paused(-1), 0);

    // Stops an instance while it is paused: the pause must not linger on the freed channel, and
    // the other instance must play on.
    audio().pauseEffect(a);
    audio().stopEffect(a);
    EXPECT_FALSE(audio().isEffectPlaying(a));
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(audio().isEffectPlaying(b));
}

TEST_F(AudioEngineTest, EffectsVolumeReachesEveryChannelPlayingOrNot) {
    struct Case {
        float volume;
        float stored;
        int mixVolume;
    };
    // The stored volume is clamped to 0 to 1 and then scaled to the mixer's 0 to 128: 0.25 gives
    // 32, and 1.7 is stored as 1 and gives 128. The 0.25 case must stay last, because the new
    // channels checked below are expected to have 32.
    const Case cases[] = {
        {0.5f, 0.5f, 64}, {0.0f, 0.0f, 0},   {1.0f, 1.0f, MIX_MAX_VOLUME}, {1.7f, 1.0f, MIX_MAX_VOLUME},
        {-0.3f, 0.0f, 0}, {0.25f, 0.25f, 32}};
    // Opens the device, so that there are channels to inspect; all but this one are idle.
    ASSERT_NE(audio().playEffect(mLong, true), 0u);
    for (const Case& c : cases) {
        audio().setEffectsVolume(c.volume);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.stored) << c.volume;
        // Idle channels are included, since a later effect may land on one of them.
        for (int channel = 0; channel < mixChannelCount(); ++channel) {
            ASSERT_EQ(Mix_Volume(channel, -1), c.mixVolume) << "volume " << c.volume << " channel " << channel;
        }
    }
    // Channels added when all are busy get the current volume too.
    const int before = mixChannelCount();
    // Starts one effect more than there are channels, and the looping one is still running, so
    // growth is certain: with 8 channels, 9 new effects make 10.
    for (int i = 0; i <= before; ++i) ASSERT_NE(audio().playEffect(mLong, false), 0u);
    ASSERT_GT(mixChannelCount(), before);
    for (int channel = 0; channel < mixChannelCount(); ++channel) EXPECT_EQ(Mix_Volume(channel, -1), 32) << channel;
}

TEST_F(AudioEngineTest, VolumesSetBeforeTheDeviceOpensApplyWhenItOpens) {
    audio().setEffectsVolume(0.25f);
    audio().setBackgroundMusicVolume(0.5f);
    // Setting volumes must only store them; the first playEffect() below opens the device and has
    // to pass both on, as 0.25 * 128 = 32 and 0.5 * 128 = 64.
    EXPECT_FALSE(audio().isAvailable());
    ASSERT_NE(audio().playEffect(mShort, false), 0u);
    EXPECT_EQ(Mix_Volume(0, -1), 32);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST_F(AudioEngineTest, FireAndForgetEffectsCannotBeAddressed) {
    unsigned looping = audio().playEffect(mLong, true);
    ASSERT_NE(looping, 0u);
    audio().playAndForgetEffect(mLong);
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Zero is the value returned when nothing plays, so it must match no instance, not even one
    // started without an id.
    audio().stopEffect(0);
    audio().pauseEffect(0);
    EXPECT_EQ(Mix_Playing(-1), 2);
    EXPECT_EQ(Mix_Paused(-1), 0);
    audio().stopEffect(looping);
    // The one left is the effect without an id, which only stopAllEffects() ends here.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio().stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioEngineTest, UnloadingStopsInstancesAndALaterPlayLoadsAgain) {
    audio().preloadEffect(mLong);
    unsigned id = audio().playEffect(mLong, true);
    unsigned other = audio().playEffect(mShort, true);
    ASSERT_NE(id, 0u);
    // Unloading must first end the instances that use the file's samples, without touching effects
    // from other files.
    audio().unloadEffect(mLong);
    EXPECT_FALSE(audio().isEffectPlaying(id));
    EXPECT_TRUE(audio().isEffectPlaying(other));
    // No new preload is made, so playEffect() itself has to load the file again.
    unsigned again = audio().playEffect(mLong, true);
    EXPECT_NE(again, 0u);
    EXPECT_TRUE(audio().isEffectPlaying(again));
}

TEST_F(AudioEngineTest, FilesAreFoundThroughTheSearchPaths) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The search paths belong to a shared singleton. They are saved here and put back before the
    // results are checked, so a failing check cannot leave the temporary directory in them.
    const std::vector<std::string> saved = files.getSearchPaths();
    files.addSearchPath(mDir.path().string());
    unsigned id = audio().playEffect("short.wav", true);
    audio().playBackgroundMusic("music.wav", true, 0);
    bool musicPlaying = audio().isBackgroundMusicPlaying();
    files.setSearchPaths(saved);
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(musicPlaying);
}

TEST_F(AudioEngineTest, MusicStartsPausesResumesAndStops) {
    audio().playBackgroundMusic(mMusic, true, 0);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    int position = audio().getBackgroundMusicPosition();
    EXPECT_GE(position, 0);
    // Positions are in milliseconds, and the file lasts 4 s.
    EXPECT_LT(position, 4000);

    audio().setBackgroundMusicVolume(0.25f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.25f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    audio().setBackgroundMusicVolume(3.0f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    audio().pauseBackgroundMusic();
    // Unlike a paused effect, paused music is reported as not playing; the mixer's paused flag
    // tells it apart from stopped music.
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 1);
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PausedMusic(), 0);

    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    // After a stop the position is 0 instead of the last one reached.
    EXPECT_EQ(audio().getBackgroundMusicPosition(), 0);

    // Kept loaded: the same file starts again.
    audio().playBackgroundMusic(mMusic, false, 0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic(true);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, MusicStartsFromTheGivenPosition) {
    // SDL_mixer's WAV decoder seeks to whole seconds only.
    audio().playBackgroundMusic(mMusic, true, 2500);
    ASSERT_TRUE(audio().isBackgroundMusicPlaying());
    int position = audio().getBackgroundMusicPosition();
    // A start at 2500 ms may be cut to 2000 ms by the seek, hence the lower bound; the upper one
    // is the length of the file.
    EXPECT_GE(position, 2000);
    EXPECT_LT(position, 4000);
}

TEST_F(AudioEngineTest, MissingMusicPlaysNothingAndKeepsTheCurrentMusic) {
    audio().playBackgroundMusic(mDir.file("missing.ogg"), true, 0);
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().playBackgroundMusic(mMusic, true, 0);
    // A file that cannot be loaded must not end the music already running, so loading has to
    // succeed before the old music is stopped.
    audio().playBackgroundMusic(mDir.file("missing.ogg"), true, 0);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioEngineTest, WithoutADeviceEveryCallIsANoOp) {
    SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // Shuts the engine down after the change, so that its next use tries to open audio with the
    // unknown driver and fails.
    SimpleAudioEngine::end();

    EXPECT_EQ(audio().playEffect(mLong, true), 0u);
    EXPECT_FALSE(audio().isAvailable());
    audio().preloadEffect(mLong);
    audio().playAndForgetEffect(mLong);
    // No id was ever handed out here, so 1 stands for a stale or invented id.
    audio().pauseEffect(1);
    audio().resumeEffect(1);
    audio().stopEffect(1);
    audio().stopAllEffects();
    audio().unloadEffect(mLong);
    EXPECT_FALSE(audio().isEffectPlaying(1));
    audio().setEffectsVolume(0.5f);
    // Volumes are kept even without a device, so reading one back gives the value that was set.
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.5f);

    audio().playBackgroundMusic(mMusic, true, 0);
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(audio().getBackgroundMusicPosition(), 0);
    audio().setBackgroundMusicVolume(0.75f);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.75f);
    audio().stopBackgroundMusic(true);
    EXPECT_FALSE(audio().isAvailable());
}

TEST(AudioEngineJavaSupport, PackagePathDropsOnlyALeadingAssetsFolder) {
    struct Case {
        const char* fullPath;
        const char* expected;
    };
    // Only the exact prefix "assets/" at the very start is removed: "assets/music/menu.ogg" loses
    // 7 characters, "assets/" becomes empty, and the same folder deeper in an absolute path stays.
    // The similar "asset/" is left alone too.
    const Case cases[] = {{"assets/music/menu.ogg", "music/menu.ogg"},
                          {"assets/", ""},
                          {"/data/assets/menu.ogg", "/data/assets/menu.ogg"},
                          {"asset/menu.ogg", "asset/menu.ogg"},
                          {"menu.ogg", "menu.ogg"},
                          {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(SimpleAudioEngine::JavaSupport::packagePath(c.fullPath), c.expected) << c.fullPath;
    }
}

}  // namespace
