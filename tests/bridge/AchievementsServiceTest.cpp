// The achievements against the score service's recording class: what the service reports
// complete loads complete without a notice, at start-up and when the service's achievements
// arrive, and completions go out as 100 percent.
#include <gtest/gtest.h>

#include <string>

#include "blixo/BuildSettings.h"
#include "progression/AchievementManager.h"
#include "progression/ScoreManager.h"
#include "screens/Config.h"
#include "tests/bridge/BridgeFixture.h"
#include "ui/VisualNotificationManager.h"

namespace {

using bridgetest::takeLog;

constexpr int kGoldRush = 3;
constexpr int kInsane = 5;

class AchievementsServiceTest : public bridgetest::BridgeFixture {
protected:
    void TearDown() override {
        for (const char* id : blixo::settings::kAchievementIds) setServiceProgression(id, 0.0f);
        ScoreManager::release();
        BridgeFixture::TearDown();
    }
    static const Achievement* achievement(int type) {
        return AchievementManager::getInstance()->getAchievement(static_cast<AchievementType>(type));
    }
    static std::size_t notices() {
        VisualNotificationManager* banners = VisualNotificationManager::getInstance();
        engine::Node* banner = banners->getBannerNode();
        return banners->getQueuedCount() + (banner && banner->numberOfRunningActions() ? 1u : 0u);
    }
};

}  // namespace

TEST_F(AchievementsServiceTest, WhatTheServiceReportsCompleteLoadsCompleteWithoutANotice) {
    setServiceProgression(blixo::settings::kAchievementIds[kGoldRush], 100.0f);
    setServiceProgression(blixo::settings::kAchievementIds[kInsane], 99.5f);
    setCanSubmit(true);
    Config::getInstance()->init();
    ASSERT_NE(achievement(kGoldRush), nullptr);
    EXPECT_TRUE(achievement(kGoldRush)->isComplete());
    EXPECT_FALSE(achievement(kInsane)->isComplete()) << "below 100 percent is not complete";
    EXPECT_EQ(notices(), 0u);
    EXPECT_NE(takeLog().find(std::string("setAchievementProgression ") + blixo::settings::kAchievementIds[kGoldRush] +
                             " 100.0 false\n"),
              std::string::npos)
        << "a complete achievement is reported as 100 percent";

    // The service's achievements arrive later (queued by the Java side): the configuration
    // synchronizes again.
    setServiceProgression(blixo::settings::kAchievementIds[kInsane], 100.0f);
    engine::NotificationCenter::sharedNotificationCenter()->queueNotification("OnAchievementsLoaded");
    runFrames(1);
    EXPECT_TRUE(achievement(kInsane)->isComplete());
    EXPECT_EQ(notices(), 0u);
}
