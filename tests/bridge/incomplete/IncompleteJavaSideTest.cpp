// The calls into Java against a real JVM whose classes do not meet the game's contract: a
// GameActivity whose methods have other signatures (or are not static), a TapjoyManager without
// methods, and no ScoreManager at all. Every call gives its default, no Java exception is left
// pending, and registering the native methods reports the classes that do not take them.
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "bridge/JavaBridge.h"
#include "bridge/natives/JavaNatives.h"
#include "engine/platform/JniHelper.h"
#include "progression/ScoreManager.h"
#include "tests/support/TestJvm.h"

namespace {

/// The test program's JVM on the incomplete classes.
JavaVM* processJvm() {
    static JavaVM* vm = testsupport::createTestJvm(BLIXO_BRIDGE_CLASSPATH, {"-Xmx32m", "-Xrs", "-XX:-UsePerfData"});
    return vm;
}

class IncompleteJavaSideTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(processJvm(), nullptr);
        engine::JniHelper::setJavaVM(processJvm());
        mEnv = engine::JniHelper::getEnv();
        ASSERT_NE(mEnv, nullptr);
        jclass activity = mEnv->FindClass(JavaBridge::kGameActivityClass);
        ASSERT_NE(activity, nullptr) << "the incomplete classes are on the class path";
        mEnv->DeleteLocalRef(activity);
    }
    /// Fails the test when a Java exception is pending after `what`.
    void expectNoPendingException(const char* what) {
        EXPECT_FALSE(mEnv->ExceptionCheck()) << what;
        mEnv->ExceptionClear();
    }
    JNIEnv* mEnv = nullptr;
};

TEST_F(IncompleteJavaSideTest, EveryCallGivesItsDefaultWithNoExceptionLeft) {
    openUrl("https://example.com");
    expectNoPendingException("openUrl with another signature");
    openUrlInside("https://example.com");
    expectNoPendingException("openUrlInside, not static");
    EXPECT_FALSE(checkInternetConnection()) << "a method answering int is not the one looked for";
    expectNoPendingException("checkInternetConnection");
    ScoreManager_init();
    ScoreManager_loginScoreServer();
    EXPECT_FALSE(ScoreManager_loggedInScoreServer());
    ScoreManager_showDashboard();
    ScoreManager_showAchievements();
    ScoreManager_showLeaderboards();
    EXPECT_FALSE(ScoreManager_submitScore("board", 10));
    EXPECT_EQ(ScoreManager_getScore("board"), 0);
    EXPECT_FALSE(ScoreManager_setProgression("ach", 100.0f, false));
    EXPECT_EQ(ScoreManager_getProgression("ach"), 0.0f);
    EXPECT_FALSE(ScoreManager_canSubmitAchievement());
    expectNoPendingException("the score service's class is missing");
    TapjoyManager_init("app", "key");
    TapjoyManager_showOffers();
    expectNoPendingException("the offer wall has no methods");
}

TEST_F(IncompleteJavaSideTest, TheScoreFacadeSeesAPlayerWhoIsNotSignedInAndKeepsScoresPending) {
    ScoreManager* scores = ScoreManager::getInstance();
    EXPECT_FALSE(scores->isLoggedIn());
    EXPECT_EQ(scores->getScore("board"), 0);
    EXPECT_EQ(scores->submitPendingScores(), 0);
    expectNoPendingException("facade");
    ScoreManager::release();
}

TEST_F(IncompleteJavaSideTest, RegisteringTheNativesReportsTheClassesThatDoNotTakeThem) {
    EXPECT_FALSE(JavaNatives::registerNatives(mEnv));
    expectNoPendingException("registerNatives");
}

}  // namespace
