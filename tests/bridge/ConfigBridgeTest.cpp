// The configuration's use of the Java side, against recording classes: the score-service and
// offer-wall steps of start-up, the connectivity answer, free coins and web pages.
#include <gtest/gtest.h>

#include <string>

#include "blixo/BuildSettings.h"
#include "bridge/TapjoyManager.h"
#include "progression/ScoreManager.h"
#include "screens/Config.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

using bridgetest::takeLog;

// Compares the log of the recording Java classes with the exact lines expected, so a missing,
// extra or reordered call fails the test.
class ConfigBridgeTest : public bridgetest::BridgeFixture {
protected:
    // Both managers are released while the fixture is still whole, so neither carries over into
    // the next test.
    void TearDown() override {
        ScoreManager::release();
        TapjoyManager::release();
        BridgeFixture::TearDown();
    }
    static std::string offerWallInit() {
        return std::string("initTapjoy ") + blixo::settings::kOfferWallAppId + " " + blixo::settings::kOfferWallSecret +
               "\n";
    }
};

TEST_F(ConfigBridgeTest, StartUpStartsTheScoreServiceThenTheOfferWall) {
    Config::getInstance()->init();
    // The service answers no to both questions, so neither a login nor a progression follows them.
    EXPECT_EQ(takeLog(), "initialize\nloggedInScoreServer\ncanSubmitAchievement\n" + offerWallInit());
}

TEST_F(ConfigBridgeTest, StartUpSignsInAgainAndHandsOverWhatAnEarlierSessionLeftPending) {
    const std::string pendingKey = std::string("BestScoreS_") + blixo::settings::kLeaderboardId;
    // The entries must be stored before init(), which is what hands them over.
    storeEntries({{pendingKey, "4321"}, {"AchievementS_CgkIexampleachv001", "100.000000"}});
    setLoggedIn(true);
    setCanSubmit(true);
    Config::getInstance()->init();
    // With both answers now yes, the login follows the first question and the stored progression
    // follows the second. The stored 100.000000 reaches Java as a float and is logged as 100.0.
    EXPECT_EQ(takeLog(), std::string("initialize\nloggedInScoreServer\nloginScoreServer\n") + "submitScore " +
                             blixo::settings::kLeaderboardId +
                             " 4321\n"
                             "canSubmitAchievement\n"
                             "setAchievementProgression CgkIexampleachv001 100.0 false\n" +
                             offerWallInit());
    // Once the service has taken the score, the pending entry is gone and 4321 remains as the high
    // score.
    EXPECT_EQ(storedValue(pendingKey.c_str()), "(absent)");
    EXPECT_EQ(storedValue(Config::getHiscoreKey().c_str()), "4321");
}

TEST_F(ConfigBridgeTest, FreeCoinsOpenTheOfferWallOnlyWithAConnection) {
    Config* config = Config::getInstance();
    // Without a connection a message is shown instead of the offer wall, so a language is loaded
    // first.
    LanguageManager::getInstance()->initWithLanguage(Config::kLanguage);
    config->getFreeCoins();
    EXPECT_EQ(takeLog(), "checkInternetConnection\n") << "no connection: the message instead";
    EXPECT_FALSE(config->hasInternet());
    setConnected(true);
    takeLog();
    EXPECT_TRUE(config->hasInternet());
    config->getFreeCoins();
    // Two checks are logged: one from hasInternet() and one from getFreeCoins(), which asks again
    // instead of reusing the earlier answer.
    EXPECT_EQ(takeLog(), "checkInternetConnection\ncheckInternetConnection\nshowTapjoyOffers\n");
}

TEST_F(ConfigBridgeTest, WebPagesOpenInsideOrInTheBrowser) {
    Config* config = Config::getInstance();
    config->openURL(false, blixo::settings::kStorePageUrl);
    config->openURL(true, blixo::settings::kMoreGamesUrl);
    // A null address makes no call, so the log holds just the two lines before it.
    config->openURL(true, nullptr);
    EXPECT_EQ(takeLog(), std::string("openUrl ") + blixo::settings::kStorePageUrl + "\nopenUrlInside " +
                             blixo::settings::kMoreGamesUrl + "\n");
}

}  // namespace
