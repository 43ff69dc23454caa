// The calls into Java against a real JVM on recording classes: each C function reaches its
// method with its arguments and returns its answer; null identifiers, a missing VM and a throwing
// method give the defaults with no Java exception left pending; the text arguments' local
// references are gone after each call.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bridge/JavaBridge.h"
#include "bridge/TapjoyManager.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

using bridgetest::BridgeFixture;
using bridgetest::callJava;
using bridgetest::takeLog;

constexpr const char* kId = "CgkIexampleboard01";

using JavaBridgeTest = BridgeFixture;

// Each case makes one call and expects exactly one log line, so a call that reaches a second
// method fails as well.
TEST_F(JavaBridgeTest, EveryCallReachesItsMethodWithItsArguments) {
    struct Case {
        std::function<void()> call;
        const char* recorded;
    };
    // Numbers appear as Java prints them, so 100.0f is logged as 100.0. The negative score shows
    // that the sign survives. The last two cases go through the TapjoyManager object and must log
    // the same kind of line as the free functions.
    const Case cases[] = {
        {[] { openUrl("https://example.com/a?b=c"); }, "openUrl https://example.com/a?b=c\n"},
        {[] { openUrlInside("https://example.com/in"); }, "openUrlInside https://example.com/in\n"},
        {[] { checkInternetConnection(); }, "checkInternetConnection\n"},
        {[] { ScoreManager_init(); }, "initialize\n"},
        {[] { ScoreManager_loginScoreServer(); }, "loginScoreServer\n"},
        {[] { ScoreManager_loggedInScoreServer(); }, "loggedInScoreServer\n"},
        {[] { ScoreManager_showDashboard(); }, "showDashboard\n"},
        {[] { ScoreManager_showAchievements(); }, "showAchievements\n"},
        {[] { ScoreManager_showLeaderboards(); }, "showLeaderboards\n"},
        {[] { ScoreManager_submitScore(kId, 1234); }, "submitScore CgkIexampleboard01 1234\n"},
        {[] { ScoreManager_submitScore(kId, -7); }, "submitScore CgkIexampleboard01 -7\n"},
        {[] { ScoreManager_getScore(kId); }, "getScore CgkIexampleboard01\n"},
        {[] { ScoreManager_setProgression(kId, 37.5f, false); },
         "setAchievementProgression CgkIexampleboard01 37.5 false\n"},
        {[] { ScoreManager_setProgression(kId, 100.0f, true); },
         "setAchievementProgression CgkIexampleboard01 100.0 true\n"},
        {[] { ScoreManager_getProgression(kId); }, "getAchievementProgression CgkIexampleboard01\n"},
        {[] { ScoreManager_canSubmitAchievement(); }, "canSubmitAchievement\n"},
        {[] { TapjoyManager_init("00000000-0000-4000-8000-000000000000", "abcdefghij0123456789"); },
         "initTapjoy 00000000-0000-4000-8000-000000000000 abcdefghij0123456789\n"},
        {[] { TapjoyManager_showOffers(); }, "showTapjoyOffers\n"},
        {[] { TapjoyManager::getInstance()->init("app", "key"); }, "initTapjoy app key\n"},
        {[] { TapjoyManager::getInstance()->showOffers(); }, "showTapjoyOffers\n"},
    };
    for (const Case& c : cases) {
        c.call();
        // Taking the log empties it, so each case is compared with its own call alone.
        EXPECT_EQ(takeLog(), c.recorded);
        EXPECT_FALSE(engine::JniHelper::getEnv()->ExceptionCheck()) << c.recorded;
    }
    // Drops the instance that the last two cases created.
    TapjoyManager::release();
}

// Each answer is read at its default and again after the Java side has been given another value,
// which shows that it comes from Java and is not a constant.
TEST_F(JavaBridgeTest, AnswersComeBackWithTheirTypes) {
    EXPECT_FALSE(checkInternetConnection());
    setConnected(true);
    EXPECT_TRUE(checkInternetConnection());

    EXPECT_FALSE(ScoreManager_loggedInScoreServer());
    setLoggedIn(true);
    EXPECT_TRUE(ScoreManager_loggedInScoreServer());

    EXPECT_FALSE(ScoreManager_canSubmitAchievement());
    setCanSubmit(true);
    EXPECT_TRUE(ScoreManager_canSubmitAchievement());

    EXPECT_EQ(ScoreManager_getScore(kId), 0);
    setServiceScore(kId, 987654);
    EXPECT_EQ(ScoreManager_getScore(kId), 987654);
    // The score belongs to its identifier: another one still gives 0.
    EXPECT_EQ(ScoreManager_getScore("another"), 0);

    setServiceProgression(kId, 62.25f);
    // 62.25 has an exact binary form, so it crosses the bridge without rounding.
    EXPECT_FLOAT_EQ(ScoreManager_getProgression(kId), 62.25f);
    EXPECT_TRUE(ScoreManager_submitScore(kId, 5)) << "a method that returns normally took the value";
    EXPECT_TRUE(ScoreManager_setProgression(kId, 5.0f, false));
}

TEST_F(JavaBridgeTest, NullIdentifiersAndTextsGiveTheDefaultWithoutACall) {
    // Values are stored under the empty identifier on purpose: if null were passed on as empty
    // text, the calls below would answer 55 instead of 0.
    setServiceScore("", 55);
    setServiceProgression("", 55.0f);
    EXPECT_FALSE(ScoreManager_submitScore(nullptr, 10));
    EXPECT_EQ(ScoreManager_getScore(nullptr), 0);
    EXPECT_FALSE(ScoreManager_setProgression(nullptr, 100.0f, false));
    EXPECT_EQ(ScoreManager_getProgression(nullptr), 0.0f);
    openUrl(nullptr);
    openUrlInside(nullptr);
    // One null argument out of two is enough to drop the call, whichever it is.
    TapjoyManager_init(nullptr, "key");
    TapjoyManager_init("app", nullptr);
    // The log is taken before the next line, which does reach Java.
    EXPECT_EQ(takeLog(), "");
    EXPECT_EQ(ScoreManager_getScore(""), 55) << "an empty identifier is not a null one";
}

TEST_F(JavaBridgeTest, AThrowingMethodGivesTheDefaultAndLeavesNoException) {
    setConnected(true);
    setLoggedIn(true);
    setCanSubmit(true);
    // 40 differs from the default 0, so a 0 below can only come from the failed call and not from
    // the stored value.
    setServiceScore(kId, 40);
    setServiceProgression(kId, 40.0f);
    setThrowing(true);
    JNIEnv* env = engine::JniHelper::getEnv();
    EXPECT_FALSE(checkInternetConnection());
    // Checked straight after the first failing call, because JNI does not allow most calls while
    // an exception is pending.
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_FALSE(ScoreManager_loggedInScoreServer());
    EXPECT_FALSE(ScoreManager_canSubmitAchievement());
    EXPECT_EQ(ScoreManager_getScore(kId), 0);
    EXPECT_EQ(ScoreManager_getProgression(kId), 0.0f);
    EXPECT_FALSE(ScoreManager_submitScore(kId, 1)) << "a value the service failed on was not taken";
    EXPECT_FALSE(ScoreManager_setProgression(kId, 1.0f, false));
    // These calls return nothing to compare, so the check after them looks only for a pending
    // exception.
    openUrl("https://example.com");
    ScoreManager_init();
    ScoreManager_showLeaderboards();
    TapjoyManager_init("app", "key");
    EXPECT_FALSE(env->ExceptionCheck());
    setThrowing(false);
    EXPECT_EQ(takeLog(), "") << "nothing was recorded while throwing";
    // The connection was set to true before the throwing began, so true here shows a real answer
    // and not the default.
    EXPECT_TRUE(checkInternetConnection()) << "the next call works normally";
}

// A native thread that does not return to Java keeps its local references until they are deleted,
// so a call that forgot to delete its text would hold one more object each time.
TEST_F(JavaBridgeTest, TextArgumentsAreNotKeptAliveAfterTheCall) {
    // Asks the recording class whether the text it received last has been collected.
    const auto lastTextCollected = [] {
        return callJava(bridgetest::kCallLogClass, "lastTextCollected", "()Z", 'Z').z == JNI_TRUE;
    };
    // The check itself: a text whose local reference is still held stays reachable.
    const jvalue held = bridgetest::textArg("https://example.com/held");
    // This goes through callJava with a reference the test still owns. It has to read as not
    // collected; otherwise the check could not detect a leak.
    callJava(JavaBridge::kGameActivityClass, "openUrl", "(Ljava/lang/String;)V", 'V', {held});
    EXPECT_FALSE(lastTextCollected());
    bridgetest::deleteArg(held);
    // With the reference deleted the text can go, so the recording class does not keep it alive
    // either.
    EXPECT_TRUE(lastTextCollected());

    const std::function<void()> calls[] = {
        [] { openUrl("https://example.com/1"); },
        [] { openUrlInside("https://example.com/2"); },
        [] { ScoreManager_submitScore("board-a", 1); },
        [] { ScoreManager_getScore("board-b"); },
        [] { ScoreManager_setProgression("ach-a", 1.0f, false); },
        [] { ScoreManager_getProgression("ach-b"); },
        [] { TapjoyManager_init("app", "secret"); },
    };
    int index = 0;
    for (const auto& call : calls) {
        call();
        // Asked after every call, since the answer concerns only the last text. The index tells
        // which entry of the list failed.
        EXPECT_TRUE(lastTextCollected()) << "call " << index;
        ++index;
    }
}

TEST_F(JavaBridgeTest, WithoutAVmEveryCallGivesItsDefault) {
    // Java is given answers other than the defaults while the VM is still set, so the false and 0
    // results below must come from the missing VM.
    setConnected(true);
    setLoggedIn(true);
    setCanSubmit(true);
    setServiceScore(kId, 40);
    setServiceProgression(kId, 40.0f);
    engine::JniHelper::setJavaVM(nullptr);
    openUrl("https://example.com");
    openUrlInside("https://example.com");
    EXPECT_FALSE(checkInternetConnection());
    ScoreManager_init();
    ScoreManager_loginScoreServer();
    EXPECT_FALSE(ScoreManager_loggedInScoreServer());
    ScoreManager_showDashboard();
    ScoreManager_showAchievements();
    ScoreManager_showLeaderboards();
    EXPECT_FALSE(ScoreManager_submitScore(kId, 10));
    EXPECT_EQ(ScoreManager_getScore(kId), 0);
    EXPECT_FALSE(ScoreManager_setProgression(kId, 100.0f, false));
    EXPECT_EQ(ScoreManager_getProgression(kId), 0.0f);
    EXPECT_FALSE(ScoreManager_canSubmitAchievement());
    TapjoyManager_init("app", "key");
    TapjoyManager_showOffers();
    // The VM has to be back before takeLog(), which itself calls into Java through JniHelper.
    engine::JniHelper::setJavaVM(bridgetest::processJvm());
    EXPECT_EQ(takeLog(), "");
    // The connection set at the start is still true on the Java side, so the bridge works again
    // after the gap.
    EXPECT_TRUE(checkInternetConnection());
}

}  // namespace
