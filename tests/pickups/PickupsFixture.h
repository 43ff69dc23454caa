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
#include "tests/audio/RecordingAudioBackend.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/TestSupport.h"

/// Counts the notifications of the names it watches and keeps the last payload.
class NotificationRecorder : public engine::Ref {
public:
    NotificationRecorder() = default;
    ~NotificationRecorder() override { engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr); }

    void watch(const char* name) {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callFuncOSelector(&NotificationRecorder::onNotification), name);
    }
    int count() const { return mCount; }
    engine::Ref* lastPayload() const { return mLastPayload; }

private:
    void onNotification(engine::Ref* payload) {
        ++mCount;
        mLastPayload = payload;
    }
    int mCount = 0;
    engine::Ref* mLastPayload = nullptr;
};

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

    /// The save store as it was written to disk (the in-memory store is dropped).
    static SaveManager* reloadedSaveStore() {
        SaveManager::release();
        engine::UserDefault::purge();
        SaveManager* save = SaveManager::getInstance();
        save->init();
        return save;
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
        mGL = std::make_unique<testsupport::HeadlessGL>(kWidth, kHeight);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
        auto& files = engine::FileUtils::getInstance();
        const auto& paths = files.getSearchPaths();
        if (std::find(paths.begin(), paths.end(), testsupport::assetsDir()) == paths.end()) {
            files.addSearchPath(testsupport::assetsDir());
        }
        ASSERT_TRUE(GameAssets::loadSheets()) << "the built sheets are missing from " << testsupport::assetsDir();
        useCatalogue(4);

        mScene = engine::Scene::create();
        mWorldNode = engine::Node::create();
        mScene->addChild(mWorldNode, 1);
        engine::Director::getInstance()->runWithScene(mScene);
        runFrames(1);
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
    void useCatalogue(int blixoEntries) {
        AudioManager::end();
        auto backend = std::make_unique<RecordingAudioBackend>();
        mAudio = backend.get();
        AudioManager::getInstance()->setBackend(std::move(backend));
        AudioManager::getInstance()->setClock([this] { return mNow; });
        const std::string file = mDataDir.file("catalogue.plist");
        testsupport::writeFile(file, collectiblesCatalogue(blixoEntries));
        AudioManager::getInstance()->loadSoundsFrom(file);
        mAudio->take();
    }
    /// The effect files started since the last call (music calls and volumes left out); the
    /// clock moves on by 100 ms so that the next play passes the retrigger guard.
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

    testsupport::TempDir mDataDir;
    std::string mOldWritable;
    std::unique_ptr<testsupport::HeadlessGL> mGL;
    engine::Scene* mScene = nullptr;
    engine::Node* mWorldNode = nullptr;
    RecordingAudioBackend* mAudio = nullptr;
    std::uint32_t mNow = 100000;
};

inline std::string collectiblesCatalogue(int blixoEntries) {
    auto entry = [](const std::string& name) {
        return "<key>" + name + "</key><dict><key>File</key><string>" + name +
               ".wav</string><key>Loop</key><false/><key>Volume</key><real>1</real></dict>";
    };
    std::string sfx = entry("earthquake") + entry("coin_a") + entry("coin_b") + entry("coin_c");
    std::string blixo;
    for (int i = 0; i < blixoEntries; ++i) {
        sfx += entry("blixo_" + std::to_string(i));
        blixo += "<string>blixo_" + std::to_string(i) + "</string>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>Music</key><dict/><key>SFX</key><dict>" + sfx + "</dict><key>Sets</key><dict>"
           "<key>coin</key><dict><key>Type</key><integer>1</integer><key>List</key><array>"
           "<string>coin_a</string><string>coin_b</string><string>coin_c</string></array></dict>"
           "<key>blixo</key><dict><key>Type</key><integer>1</integer><key>List</key><array>" + blixo +
           "</array></dict></dict></dict></plist>";
}
