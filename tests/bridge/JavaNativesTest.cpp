// The native methods as the Java side calls them (registered with the recording classes of a real
// JVM): the device values with the model's 511-byte cut, focus changes and "achievements loaded"
// queued from any Java thread and delivered on the frame loop, the score and points callbacks
// acting at once; and the library-load entry.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "bridge/JavaBridge.h"
#include "bridge/natives/JavaNatives.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/SaveManager.h"
#include "pickups/CoinManager.h"
#include "screens/Config.h"
#include "tests/bridge/BridgeFixture.h"

namespace {

using bridgetest::callJava;

// Calls go out through `callJava` to a static method of a recording Java class, which calls the
// native under test. That way the registration and the JNI signatures are exercised along with the
// native's own work.
class JavaNativesTest : public bridgetest::BridgeFixture {
protected:
    void SetUp() override {
        BridgeFixture::SetUp();
        SaveManager::getInstance()->init();
        CoinManager::getInstance()->init();
        LanguageManager::getInstance()->initWithLanguage(Config::kLanguage);
    }

    static void sendSystemValues(float density, const std::string& model, int keysSwapped) {
        // The text argument is kept in a variable because the same jvalue has to go to `deleteArg`
        // once the call has returned; the float and the int need no such release.
        const jvalue text = bridgetest::textArg(model);
        callJava(JavaBridge::kGameActivityClass, "sendSystemValues", "(FLjava/lang/String;I)V", 'V',
                 {bridgetest::floatArg(density), text, bridgetest::intArg(keysSwapped)});
        bridgetest::deleteArg(text);
    }
    static void sendFocusChanged(bool hasFocus, bool otherThread) {
        // The second flag selects whether the Java side calls the native from another thread. The
        // focus test delivers the queue right after this returns, so it relies on that thread
        // having finished by then.
        callJava(JavaBridge::kGameActivityClass, "sendFocusChanged", "(ZZ)V", 'V',
                 {bridgetest::booleanArg(hasFocus), bridgetest::booleanArg(otherThread)});
    }
    // Delivers what is queued without running a frame, so a test can look at the counters between
    // queueing and delivery.
    static void deliverQueue() { engine::NotificationCenter::sharedNotificationCenter()->dispatchQueue(); }
};

TEST_F(JavaNativesTest, SystemValuesAreStoredWithTheModelCutTo511Bytes) {
    struct Case {
        std::string model;
        std::string stored;
    };
    const std::string sixHundred(600, 'm');
    std::string twoByteCharacters;
    // Each character takes two bytes in UTF-8, 600 in all. A plain cut at 511 would split the
    // 256th character, so the expected text stops after 255 whole ones, at 510 bytes.
    for (int i = 0; i < 300; ++i) twoByteCharacters += "\xC3\xA9";
    const Case cases[] = {
        {"Pixel 7", "Pixel 7"},
        {"", ""},
        {sixHundred, sixHundred.substr(0, 511)},
        {std::string(511, 'x'), std::string(511, 'x')},
        {std::string(512, 'y'), std::string(511, 'y')},
        {twoByteCharacters, twoByteCharacters.substr(0, 510)},
    };
    // Alternates between 0 and 1, which moves the density between 1.5 and 2.5. Every call must
    // therefore change both values, and a native that stored nothing would fail from the second
    // case on.
    int flag = 0;
    for (const Case& c : cases) {
        // Filling the buffer with '#' leaves no old zero byte in it, so the text can end in the
        // right place only if the native writes the terminator itself.
        std::memset(DEVICE_MODEL, '#', sizeof DEVICE_MODEL);
        sendSystemValues(1.5f + static_cast<float>(flag), c.model, flag);
        EXPECT_EQ(std::string(DEVICE_MODEL), c.stored) << c.model.size() << " bytes";
        EXPECT_LE(std::strlen(DEVICE_MODEL), 511u);
        EXPECT_FLOAT_EQ(DEVICE_DENSITY, 1.5f + static_cast<float>(flag));
        EXPECT_EQ(XO_KEYS_SWAPPED, flag);
        flag = 1 - flag;
    }
    // Called directly, with a null class and a null model. The buffer still holds the 510 bytes of
    // the last case, so the native has to overwrite it rather than return early.
    Java_com_zembrook_framework_GameActivity_setSystemValues(engine::JniHelper::getEnv(), nullptr, 2.0f, nullptr, 0);
    EXPECT_STREQ(DEVICE_MODEL, "") << "no model: an empty text";
}

TEST_F(JavaNativesTest, FocusChangesAreQueuedFromAnyThreadAndOnlyALostFocusCounts) {
    NotificationCounter lost(JavaNatives::kLostFocusNotification);
    sendFocusChanged(true, false);
    sendFocusChanged(true, true);
    deliverQueue();
    EXPECT_EQ(lost.count(), 0) << "a gained focus does nothing";

    sendFocusChanged(false, false);
    sendFocusChanged(false, true);
    EXPECT_EQ(lost.count(), 0) << "queued, not posted at once";
    // Two lost-focus calls give two notifications: equal entries in the queue are not merged,
    // whichever thread they came from.
    deliverQueue();
    EXPECT_EQ(lost.count(), 2);
}

TEST_F(JavaNativesTest, AchievementsLoadedIsQueuedAndDeliveredOnTheFrameLoop) {
    NotificationCounter loaded(JavaNatives::kAchievementsLoadedNotification);
    callJava(JavaBridge::kScoreManagerClass, "sendAchievementsLoadedFromAnotherThread", "()V", 'V');
    EXPECT_EQ(loaded.count(), 0);
    runFrames(1);
    EXPECT_EQ(loaded.count(), 1) << "delivered at the start of the next frame";
}

TEST_F(JavaNativesTest, TheServicesScoreRaisesTheBestAndIsAnnouncedEitherWay) {
    // With a best of 1000, the 1500 replaces it and the later 10 leaves it alone, yet both calls
    // must post the update.
    SaveManager::getInstance()->setIntegerForKey(Config::getHiscoreKey().c_str(), 1000);
    NotificationCounter updated(Config::kHiscoreUpdatedNotification);
    callJava(JavaBridge::kScoreManagerClass, "sendScoreLoaded", "(I)V", 'V', {bridgetest::intArg(1500)});
    EXPECT_EQ(updated.count(), 1);
    EXPECT_EQ(storedValue(Config::getHiscoreKey().c_str()), "1500");
    callJava(JavaBridge::kScoreManagerClass, "sendScoreLoaded", "(I)V", 'V', {bridgetest::intArg(10)});
    EXPECT_EQ(updated.count(), 2);
    EXPECT_EQ(storedValue(Config::getHiscoreKey().c_str()), "1500");
}

TEST_F(JavaNativesTest, OfferWallPointsBecomeCoinsAtOnce) {
    CoinManager::getInstance()->addCoins(40);
    // Created after the 40 coins are added, so the count covers the change made by the points
    // alone: 40 + 250 = 290 with one notification.
    NotificationCounter changed("CoinCountChanged");
    callJava(JavaBridge::kTapjoyManagerClass, "sendPoints", "(I)V", 'V', {bridgetest::intArg(250)});
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 290);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(storedValue("CoinAmount"), "290");
    EXPECT_NE(Config::freeCoinsMessageText(250).find("250"), std::string::npos);
}

TEST_F(JavaNativesTest, TheLibraryLoadEntryHandsTheVmOverAndAsksForVersion14) {
    // Drops the VM that is already set, so the checks below can pass only if JNI_OnLoad stores it
    // again.
    engine::JniHelper::setJavaVM(nullptr);
    EXPECT_EQ(JNI_OnLoad(bridgetest::processJvm(), nullptr), JNI_VERSION_1_4);
    EXPECT_EQ(engine::JniHelper::getJavaVM(), bridgetest::processJvm());
    EXPECT_NE(engine::JniHelper::getEnv(), nullptr);
}

TEST_F(JavaNativesTest, RegisteringTheNativesAgainIsHarmless) {
    JNIEnv* env = engine::JniHelper::getEnv();
    EXPECT_TRUE(JavaNatives::registerNatives(env));
    EXPECT_FALSE(env->ExceptionCheck());
    // A null environment is answered with false instead of being used.
    EXPECT_FALSE(JavaNatives::registerNatives(nullptr));
}

}  // namespace
