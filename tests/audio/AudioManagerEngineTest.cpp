/*
 * Runs AudioManager on the engine's real audio engine under SDL's dummy driver and checks the
 * outcome in SDL_mixer itself: music volume, channel volumes and the number of playing channels.
 * Each test starts from a temporary folder holding a catalogue and generated WAV tones, which is
 * added to the search paths before a new manager loads from it. The manager's clock stands still
 * unless a test adds to mNow, while the mixer plays the sounds in its own time, so tone lengths
 * are chosen to fit the checks.
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "engine/platform/UserDefault.h"
#include "foundation/SaveManager.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::SimpleAudioEngine;

constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// Writes the lowest byte first: 0x1234 in 2 bytes becomes 0x34, 0x12. `bytes` may be at most 4,
// since shifting a 32-bit value by 32 or more is undefined.
void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A mono 16-bit PCM WAV file holding `seconds` of a 440 Hz tone.
std::string sineWav(double seconds) {
    const auto samples = static_cast<std::uint32_t>(seconds * kSampleRate);
    std::string wav = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of WAVE, 24 of format chunk, 8 of data header,
    // which make 36, and then 2 bytes per sample.
    appendLittleEndian(wav, 36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // The format chunk in order: body length 16, PCM, one channel, samples per second, bytes per
    // second (44100), bytes per frame, bits per sample. Each value pairs with the width at the
    // same index.
    const std::uint32_t format[] = {16, 1, 1, kSampleRate, kSampleRate * 2, 2, 16};
    const int widths[] = {4, 2, 2, 4, 4, 2, 2};
    for (int i = 0; i < 7; ++i) appendLittleEndian(wav, format[i], widths[i]);
    wav += "data";
    appendLittleEndian(wav, samples * 2, 4);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double v = std::sin(2.0 * kPi * 440.0 * i / kSampleRate) * 8000.0;
        // Converting through int16_t keeps the sign as two's complement: -1 widens to 0xFFFFFFFF
        // and is cut to 0xFFFF. The peak of 8000 stays inside the 16-bit range.
        appendLittleEndian(wav, static_cast<std::uint32_t>(static_cast<std::int16_t>(v)) & 0xFFFF, 2);
    }
    return wav;
}

const char* const kCatalogue = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
    <key>Music</key>
    <dict>
        <key>menu</key>
        <dict><key>File</key><string>menu.wav</string><key>Loop</key><true/><key>Volume</key><real>0.5</real></dict>
    </dict>
    <key>SFX</key>
    <dict>
        <key>hum</key>
        <dict><key>File</key><string>hum.wav</string><key>Loop</key><true/><key>Volume</key><real>0.25</real></dict>
        <key>coin</key>
        <dict><key>File</key><string>coin.wav</string><key>Loop</key><false/><key>Volume</key><real>0.75</real></dict>
    </dict>
    <key>Sets</key>
    <dict/>
</dict>
</plist>
)";

// The audio manager on the engine's real audio engine (dummy driver), with the catalogue and its
// sounds found through the search paths as the game finds them.
class AudioManagerEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        // SDL reads the driver variable when its audio starts, so the variable is set first and an
        // engine left from an earlier test is ended here.
        SimpleAudioEngine::end();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        mOldSearchPaths = files.getSearchPaths();
        mOldWritable = files.getWritablePath();
        files.setWritablePath(mDataDir.path().string());
        engine::UserDefault::purge();
        SaveManager::release();
        testsupport::writeFile(mSounds.file("audio.plist"), kCatalogue);
        // The 4 s music and 3 s coin outlast the checks made on them; the hum of 0.2 s keeps
        // playing only because it loops.
        testsupport::writeFile(mSounds.file("menu.wav"), sineWav(4.0));
        testsupport::writeFile(mSounds.file("hum.wav"), sineWav(0.2));
        testsupport::writeFile(mSounds.file("coin.wav"), sineWav(3.0));
        files.addSearchPath(mSounds.path().string());
        AudioManager::end();
        // The clock captures the fixture, so TearDown ends the manager before the fixture is
        // destroyed.
        audio()->setClock([this] { return mNow; });
        audio()->loadSoundsFrom("audio.plist");
    }
    void TearDown() override {
        AudioManager::end();
        SimpleAudioEngine::end();
        SaveManager::release();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setSearchPaths(mOldSearchPaths);
        files.setWritablePath(mOldWritable);
        engine::UserDefault::purge();
    }

    AudioManager* audio() { return AudioManager::getInstance(); }
    SimpleAudioEngine& engine() { return SimpleAudioEngine::getInstance(); }

    testsupport::TempDir mSounds;
    testsupport::TempDir mDataDir;
    std::vector<std::string> mOldSearchPaths;
    std::string mOldWritable;
    std::uint32_t mNow = 5000;
};

TEST_F(AudioManagerEngineTest, MusicPlaysAtItsVolumeAndMutesToZero) {
    ASSERT_TRUE(engine().isAvailable()) << "effects are preloaded, which opens the device";
    audio()->playMusic("menu", 0);
    EXPECT_TRUE(engine().isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio()->getMusicVolume(), 0.5f);
    // Half of MIX_MAX_VOLUME, 0.5 * 128 = 64. Passing -1 asks for the volume without changing it.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    EXPECT_GE(audio()->getMusicPosition(), 0);

    audio()->setMusicMute(true);
    EXPECT_TRUE(engine().isBackgroundMusicPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    audio()->setMusicMute(false);
    // Unmuting sets full volume, 128, not the 64 the music started with.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);

    audio()->pauseMusic();
    EXPECT_FALSE(engine().isBackgroundMusicPlaying());
    audio()->resumeMusic();
    EXPECT_TRUE(engine().isBackgroundMusicPlaying());
    audio()->stopMusic();
    EXPECT_FALSE(engine().isBackgroundMusicPlaying());
}

TEST_F(AudioManagerEngineTest, LoopingEffectsRunAsOneInstanceAndFollowTheirGroup) {
    const std::uint32_t first = audio()->playSFX("hum", 1);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(engine().isEffectPlaying(first));
    // 0.25 * 128 = 32 on every channel, because the effect volume applies to the whole engine and
    // not just to the channel in use.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) ASSERT_EQ(Mix_Volume(channel, -1), 32);

    mNow += 100;
    const std::uint32_t second = audio()->playSFX("hum", 1);
    ASSERT_NE(second, 0u);
    EXPECT_NE(second, first);
    // Starting the loop again in the same group replaces the running instance under a new id, so
    // one channel is busy, not two.
    EXPECT_FALSE(engine().isEffectPlaying(first));
    EXPECT_TRUE(engine().isEffectPlaying(second));
    EXPECT_EQ(Mix_Playing(-1), 1);

    audio()->pauseGroup(1);
    EXPECT_TRUE(engine().isEffectPaused(second));
    audio()->unpauseGroup(1);
    EXPECT_FALSE(engine().isEffectPaused(second));
    audio()->stopGroup(1);
    EXPECT_FALSE(engine().isEffectPlaying(second));
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(AudioManagerEngineTest, OtherEffectsPlayFireAndForgetAtTheirVolume) {
    // An effect that does not loop returns 0 although it plays; the channel count below is what
    // shows that it started.
    EXPECT_EQ(audio()->playSFX("coin", 0), 0u);
    EXPECT_EQ(Mix_Playing(-1), 1);
    EXPECT_FLOAT_EQ(engine().getEffectsVolume(), 0.75f);
    // 0.75 * 128 = 96, read on channel 0, the first one the mixer hands out.
    EXPECT_EQ(Mix_Volume(0, -1), 96);

    audio()->setSFXMute(true);
    EXPECT_FLOAT_EQ(engine().getEffectsVolume(), 0.0f);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    mNow += 100;
    EXPECT_EQ(audio()->playSFX("coin", 0), 0u);
    // The one playing channel is the first coin, still running silently. The request made while
    // muted started nothing.
    EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace
