#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "foundation/SaveManager.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/TestSupport.h"

/// A fresh audio manager on a recording backend and a hand-driven clock, with the test catalogue
/// loaded and the save store in a temporary data folder.
class AudioManagerFixture : public ::testing::Test {
protected:
    static constexpr std::uint32_t kStartTime = 100000;

    void SetUp() override {
        mOldWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(mDataDir.path().string());
        engine::UserDefault::purge();
        SaveManager::release();
        restartAudio();
        loadCatalogue("catalogue.plist");
        mBackend->take();
    }
    void TearDown() override {
        AudioManager::end();
        SaveManager::release();
        engine::FileUtils::getInstance().setWritablePath(mOldWritable);
        engine::UserDefault::purge();
    }

    /// A new audio manager, without a catalogue, on a new recording backend (mBackend) and the
    /// hand clock.
    void restartAudio() {
        mBackend = testsupport::useRecordingAudio([this] { return mNow; });
    }
    AudioManager* audio() { return AudioManager::getInstance(); }
    bool loadCatalogue(const std::string& name) {
        return audio()->loadSoundsFrom(testsupport::fixturePath("audio/" + name));
    }
    /// Moves the clock on by `ms` milliseconds.
    void advance(std::uint32_t ms) { mNow += ms; }
    std::vector<std::string> calls() { return mBackend->take(); }
    const AudioManager::SoundInfo& effect(const std::string& name) { return audio()->getEffectTable().at(name); }

    testsupport::TempDir mDataDir;
    std::string mOldWritable;
    RecordingAudioBackend* mBackend = nullptr;
    std::uint32_t mNow = kStartTime;
};

using Calls = std::vector<std::string>;
