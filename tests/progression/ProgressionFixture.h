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
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "pickups/CharacterManager.h"
#include "pickups/Coin.h"
#include "pickups/CoinManager.h"
#include "pickups/GameStats.h"
#include "pickups/Powerup.h"
#include "progression/ObjectivesManager.h"
#include "progression/RunInfo.h"
#include "tests/audio/RecordingAudioBackend.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestSupport.h"
#include "ui/GUIFactory.h"
#include "ui/VisualNotificationManager.h"

/// A live run as the missions and achievements read it, with the distance and game time set by
/// hand. It is the current run while it lives.
class StubRun : public RunInfo {
public:
    StubRun() { setCurrent(this); }
    ~StubRun() override = default;
    int getDistance() const override { return distance; }
    float getGameTime() const override { return gameTime; }
    bool isTutorialActive() const override { return false; }
    bool isFirstPlay() const override { return false; }

    int distance = 0;
    float gameTime = 0.0f;
};

/// A caught coin of a kind, as the coin posts itself with "OnCatchCoin" (no sprite, no body).
class StubCoin : public Coin {
public:
    explicit StubCoin(int type) {
        mType = type;
        mValue = Coin::valueForType(type);
    }
};

/// A powerup of a type, as it posts itself with "OnUsePowerup".
class StubPowerup : public Powerup {
public:
    explicit StubPowerup(PowerupType type) : Powerup(type) {}
};

/// A fresh save store in a temporary data folder, the shipped texts, fresh wallet, missions,
/// character parts and banner queue, and a director with a fixed 1/60 s step (no GL view: nothing
/// is drawn). Helpers post the game's notifications.
class ProgressionFixture : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        mOldWritable = files.getWritablePath();
        mOldSearchPaths = files.getSearchPaths();
        files.setWritablePath(mDataDir.path().string());
        if (std::find(mOldSearchPaths.begin(), mOldSearchPaths.end(), testsupport::assetsDir()) ==
            mOldSearchPaths.end())
            files.addSearchPath(testsupport::assetsDir());
        resetServices();
        SaveManager::getInstance()->init();
        CoinManager::getInstance()->init();
        LanguageManager::getInstance()->initWithLanguage("en");
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        resetServices();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(mOldWritable);
        files.setSearchPaths(mOldSearchPaths);
        DirectorTest::TearDown();
    }
    static void resetServices() {
        ObjectivesManager::release();
        VisualNotificationManager::release();
        CharacterManager::release();
        LanguageManager::release();
        CoinManager::release();
        SaveManager::release();
        engine::UserDefault::purge();
    }

    static void post(const char* name, engine::Ref* payload = nullptr) {
        engine::NotificationCenter::sharedNotificationCenter()->postNotification(name, payload);
    }
    /// "OnRunStartPriority" and "OnRunStart", as the run controller posts them.
    static void startRun() {
        post("OnRunStartPriority");
        post("OnRunStart");
    }
    /// "OnRunEndPriority" and "OnRunEnd" with a run of `metres` and `coins`.
    static void endRun(int metres, int coins = 0) {
        GameStats stats;
        stats.setDistance(metres);
        stats.setCoinAmount(coins);
        stats.setCoinsScore(coins * 10);
        stats.setDistanceScore(metres * 14);
        post("OnRunEndPriority");
        post("OnRunEnd", &stats);
    }
    /// A caught coin of `type` (Coin::Normal, Blue, Red, Letter), `times` times.
    static void catchCoins(int type, int times = 1) {
        const engine::RefPtr<StubCoin> coin(new StubCoin(type));
        coin->release();
        for (int i = 0; i < times; ++i) post("OnCatchCoin", coin.get());
    }
    static void usePowerup(PowerupType type) {
        const engine::RefPtr<StubPowerup> powerup(new StubPowerup(type));
        powerup->release();
        post("OnUsePowerup", powerup.get());
    }
    /// The save store as it was written to disk (the in-memory store is dropped).
    static SaveManager* reloadedSaveStore() {
        SaveManager::release();
        engine::UserDefault::purge();
        SaveManager* save = SaveManager::getInstance();
        save->init();
        return save;
    }
    static std::string stored(const char* key) {
        const char* value = SaveManager::getInstance()->getValueForKey(key, nullptr);
        return value ? value : "(absent)";
    }

    testsupport::TempDir mDataDir;
    std::string mOldWritable;
    std::vector<std::string> mOldSearchPaths;
};

/// ProgressionFixture with an offscreen GL view of 640 x 960 points (high definition), the built
/// sheets and widget definitions, a running scene, and the audio manager on a recording backend
/// with the shipped sound catalogue: for the mission panel and the notices as they are drawn.
class ProgressionSceneFixture : public ProgressionFixture {
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 960;

    void SetUp() override {
        ProgressionFixture::SetUp();
        mGL = std::make_unique<testsupport::HeadlessGL>(kWidth, kHeight);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
        ASSERT_TRUE(GameAssets::loadSheets()) << "the built sheets are missing from " << testsupport::assetsDir();
        GUIFactory::release();
        GUIFactory::registerStandardDefinitions();
        AudioManager::end();
        auto backend = std::make_unique<RecordingAudioBackend>();
        mAudio = backend.get();
        AudioManager::getInstance()->setBackend(std::move(backend));
        AudioManager::getInstance()->setClock([this] { return mNow; });
        ASSERT_TRUE(AudioManager::getInstance()->loadSoundsFrom(GameAssets::kSoundCatalogue));
        mAudio->take();
        mScene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(mScene);
        runFrames(1);
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        AudioManager::end();
        GUIFactory::release();
        ProgressionFixture::TearDown();
        mGL.reset();
    }

    /// The effects started since the last call (file names); the clock moves on by 100 ms.
    std::vector<std::string> playedEffects() {
        mNow += 100;
        std::vector<std::string> played;
        for (const std::string& call : mAudio->take()) {
            for (const std::string prefix : {"effect.play ", "effect.forget "}) {
                if (call.compare(0, prefix.size(), prefix) != 0) continue;
                const std::size_t end = call.find(' ', prefix.size());
                played.push_back(call.substr(prefix.size(), end == std::string::npos ? end : end - prefix.size()));
            }
        }
        return played;
    }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
    engine::Scene* mScene = nullptr;
    RecordingAudioBackend* mAudio = nullptr;
    std::uint32_t mNow = 100000;
};
