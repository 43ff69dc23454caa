#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Ref.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/CoinManager.h"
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

/// A fresh save store in a temporary data folder and fresh coin and letter managers.
class PickupsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mOldWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(mDataDir.path().string());
        resetSingletons();
    }
    void TearDown() override {
        resetSingletons();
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

    static void resetSingletons() {
        BlixoLettersManager::release();
        CoinManager::release();
        SaveManager::release();
        engine::UserDefault::purge();
    }

    testsupport::TempDir mDataDir;
    std::string mOldWritable;
};
