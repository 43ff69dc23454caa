#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/GLView.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/CharacterManager.h"
#include "pickups/CoinManager.h"
#include "pickups/PowerupManager.h"
#include "progression/ObjectivesManager.h"
#include "screens/Config.h"
#include "tests/audio/RecordingAudioBackend.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/VisualNotificationManager.h"

/// A view with a frame size and no GL context: enough for everything that only reads the frame.
class FrameOnlyView : public engine::GLView {
public:
    FrameOnlyView(float width, float height) { setFrameSize(width, height); }
    bool isOpenGLReady() const override { return false; }
    void swapBuffers() override {}
};

/// Counts the notifications of the names it watches.
class NotificationCounter : public engine::Ref {
public:
    explicit NotificationCounter(const char* name) {
        engine::NotificationCenter::sharedNotificationCenter()->addObserver(
            this, engine::callFuncOSelector(&NotificationCounter::onNotification), name);
    }
    ~NotificationCounter() override {
        engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
    }
    int count() const { return mCount; }

private:
    void onNotification(engine::Ref*) { ++mCount; }
    int mCount = 0;
};

/// Every service the configuration starts, dropped; the buttons' default sound cleared.
inline void resetScreenServices() {
    Config::release();
    ObjectivesManager::release();
    VisualNotificationManager::release();
    GUIFactory::release();
    PowerupManager::reset();
    CharacterManager::release();
    LanguageManager::release();
    BlixoLettersManager::release();
    CoinManager::release();
    AudioManager::end();
    SaveManager::release();
    engine::UserDefault::purge();
    FMButton::setDefaultActivateSound("");
}

/// A fresh director (fixed 1/60 s), the save store in a temporary data folder, the built assets
/// as the resource root with no search paths, the audio manager on a recording backend with a
/// hand clock, and none of the configuration's services started.
class ScreensFixture : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        resetScreenServices();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        mOldWritable = files.getWritablePath();
        mOldRoot = files.getResourceRoot();
        mOldSearchPaths = files.getSearchPaths();
        files.setWritablePath(mDataDir.file("data"));
        files.setResourceRoot(testsupport::assetsDir());
        files.setSearchPaths({});
        useRecordingAudio();
    }
    void TearDown() override {
        engine::Director::getInstance()->end();
        resetScreenServices();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        files.setWritablePath(mOldWritable);
        files.setResourceRoot(mOldRoot);
        files.setSearchPaths(mOldSearchPaths);
        DirectorTest::TearDown();
    }

    /// Writes `entries` as the stored save block and drops the in-memory store, as if an earlier
    /// launch had saved them.
    static void storeEntries(const std::map<std::string, std::string>& entries) {
        SaveManager* save = SaveManager::getInstance();
        for (const auto& [key, value] : entries) save->setValueForKey(key.c_str(), value.c_str());
        save->synchronize();
        SaveManager::release();
        engine::UserDefault::purge();
    }
    /// The save store as it was written to disk (the in-memory store is dropped).
    static SaveManager* reloadedSaveStore() {
        SaveManager::release();
        engine::UserDefault::purge();
        SaveManager* save = SaveManager::getInstance();
        save->init();
        return save;
    }
    /// The stored text for `key` after a reload, or "(absent)".
    static std::string storedValue(const char* key) {
        const char* value = reloadedSaveStore()->getValueForKey(key, nullptr);
        return value ? value : "(absent)";
    }

    AudioManager* audio() { return AudioManager::getInstance(); }

    testsupport::TempDir mDataDir;
    RecordingAudioBackend* mAudio = nullptr;
    std::uint32_t mNow = 100000;

private:
    void useRecordingAudio() {
        auto backend = std::make_unique<RecordingAudioBackend>();
        mAudio = backend.get();
        audio()->setBackend(std::move(backend));
        audio()->setClock([this] { return mNow; });
    }

    std::string mOldWritable;
    std::string mOldRoot;
    std::vector<std::string> mOldSearchPaths;
};
