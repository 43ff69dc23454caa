#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/SaveManager.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/CoinManager.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/NotificationRecorder.h"
#include "tests/support/TestSupport.h"

/// Drops the letter and coin managers and the save store (with its loaded settings file).
inline void resetPickupSingletons() {
    BlixoLettersManager::release();
    CoinManager::release();
    SaveManager::release();
    engine::UserDefault::purge();
}

/// A fresh save store in a temporary data folder and fresh coin and letter managers.
class PickupsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mOldWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(mDataDir.path().string());
        resetPickupSingletons();
    }
    void TearDown() override {
        resetPickupSingletons();
        engine::FileUtils::getInstance().setWritablePath(mOldWritable);
    }

    testsupport::TempDir mDataDir;
    std::string mOldWritable;
};

/// A sound catalogue for the game's collectibles: "earthquake", the set "coin" of three entries
/// and the set "blixo" of `blixoEntries` entries (files named after their entries).
std::string collectiblesCatalogue(int blixoEntries);

/// The game's world as the run sees it: an offscreen GL view of 640 x 960 points (high
/// definition), the built sheets loaded, a running scene with a world node at the origin, the
/// save store in a temporary folder, the audio manager on a recording backend with a hand clock
/// (moved on by playedEffects) and fresh coin and letter managers. Frames
/// advance by exactly 1/60 s.
class GameSceneFixture : public testsupport::DirectorTest {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    void SetUp() override {
        DirectorTest::SetUp();
        mOldWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(mDataDir.path().string());
        resetPickupSingletons();
        ASSERT_TRUE(testsupport::startHeadlessGL(mGL, kWidth, kHeight));
        ASSERT_TRUE(testsupport::loadBuiltSheets());
        useCatalogue(4);

        mScene = testsupport::runEmptyScene();
        mWorldNode = engine::Node::create();
        mScene->addChild(mWorldNode, 1);
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        AudioManager::end();
        resetPickupSingletons();
        mGL.reset();
        engine::FileUtils::getInstance().setWritablePath(mOldWritable);
        DirectorTest::TearDown();
    }

    /// Restarts the audio manager with the collectibles catalogue (`blixoEntries` in "blixo").
    void useCatalogue(int blixoEntries) { useCatalogueText(collectiblesCatalogue(blixoEntries)); }
    /// Restarts the audio manager with the sound catalogue `catalogue`.
    void useCatalogueText(const std::string& catalogue) {
        mAudio = testsupport::useRecordingAudio([this] { return mNow; });
        testsupport::loadSoundCatalogue(*mAudio, mDataDir.file("catalogue.plist"), catalogue);
    }
    /// The effect files started since the last call (music calls and volumes left out); the
    /// clock moves on by 100 ms so that the next play passes the retrigger guard.
    std::vector<std::string> playedEffects() {
        mNow += 100;
        return testsupport::playedEffectFiles(mAudio->take());
    }

    testsupport::TempDir mDataDir;
    std::string mOldWritable;
    std::unique_ptr<testsupport::HeadlessGL> mGL;
    engine::Scene* mScene = nullptr;
    engine::Node* mWorldNode = nullptr;
    RecordingAudioBackend* mAudio = nullptr;
    std::uint32_t mNow = 100000;
};

inline std::string collectiblesCatalogue(
    int blixoEntries, const std::vector<std::string>& extraEffects,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& extraSets) {
    std::vector<std::string> effects = {"earthquake", "coin_a", "coin_b", "coin_c"};
    std::vector<std::string> blixo;
    for (int i = 0; i < blixoEntries; ++i) blixo.push_back("blixo_" + std::to_string(i));
    effects.insert(effects.end(), blixo.begin(), blixo.end());
    effects.insert(effects.end(), extraEffects.begin(), extraEffects.end());
    std::vector<std::pair<std::string, std::vector<std::string>>> sets = {{"coin", {"coin_a", "coin_b", "coin_c"}},
                                                                          {"blixo", blixo}};
    sets.insert(sets.end(), extraSets.begin(), extraSets.end());
    return testsupport::soundCatalogue(effects, sets);
}

inline std::string collectiblesCatalogue(int blixoEntries) {
    return collectiblesCatalogue(blixoEntries, {}, {});
}
