/*
 * Tests the JNI helpers and the audio wrappers built on them against a real JVM running compiled
 * fixture classes. Most tests go the same way: look up a static method, call it through the
 * returned env, class and method ID, then delete the local references. The JVM is created on first
 * use and shared from then on, and the fixture hands it to JniHelper before each of its tests. One
 * test stands outside the fixture because it needs JniHelper to have no JVM at all.
 */
#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/JniHelper.h"
#include "engine/platform/SimpleAudioEngine.h"
#include "tests/support/TestJvm.h"

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;

constexpr const char* kFixtureClass = "blixo/fixture/JniFixture";
constexpr const char* kAudioSupportClass = "com/zembrook/framework/AudioEngineSupport";

// One JVM for the whole test program (a process can create only one), on the compiled fixture
// classes. Never destroyed.
JavaVM* sharedVm() {
    // The static is initialised once, so a failed creation is not retried and each later call
    // returns the same null. -Xmx64m caps the Java heap, and -Xrs makes the JVM use fewer
    // operating system signals.
    static JavaVM* vm = testsupport::createTestJvm(BLIXO_JNI_CLASSPATH, {"-Xmx64m", "-Xrs"});
    return vm;
}

// Calls a static int method of the fixture; -1 when it cannot be found.
int callFixtureInt(const char* method, const char* signature, jint a = 0, jint b = 0) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, kFixtureClass, method, signature)) return -1;
    // Both numbers are passed whatever the method takes; the signature decides how many the JVM
    // reads, so a "()I" method ignores them.
    jint result = info.env->CallStaticIntMethod(info.classID, info.methodID, a, b);
    // A successful lookup leaves the caller a local reference to the class. Native code that never
    // returns to Java has to delete it, or references pile up for as long as the thread stays
    // attached.
    info.env->DeleteLocalRef(info.classID);
    return result;
}

// Calls a static String(String) or String() method and returns its UTF-8 text.
std::string callString(const char* className, const char* method, const char* signature, const std::string* argument) {
    JniMethodInfo info;
    // A marker that differs from the empty string, which is a valid result.
    if (!JniHelper::getStaticMethodInfo(info, className, method, signature)) return "<not found>";
    jstring arg = argument ? JniHelper::newStringUTF(info.env, *argument) : nullptr;
    auto result = static_cast<jstring>(arg ? info.env->CallStaticObjectMethod(info.classID, info.methodID, arg)
                                           : info.env->CallStaticObjectMethod(info.classID, info.methodID));
    std::string text = JniHelper::jstringToString(info.env, result);
    if (arg) info.env->DeleteLocalRef(arg);
    if (result) info.env->DeleteLocalRef(result);
    info.env->DeleteLocalRef(info.classID);
    return text;
}

class JniHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // null JVM.
        ASSERT_NE(sharedVm(), nullptr) << "no JVM could be created";
        JniHelper::setJavaVM(sharedVm());
    }
};

TEST(JniHelperWithoutVm, EveryLookupAnswersFalse) {
    // Null or the shared JVM, depending on which tests ran before; it is put back at the end so
    // that the order of tests does not matter.
    JavaVM* saved = JniHelper::getJavaVM();
    JniHelper::setJavaVM(nullptr);

    EXPECT_EQ(JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(JniHelper::getEnv(), nullptr);
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, kFixtureClass, "add", "(II)I"));
    EXPECT_EQ(info.env, nullptr);
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_EQ(info.methodID, nullptr);
    EXPECT_EQ(JniHelper::newStringUTF(nullptr, "text"), nullptr);
    EXPECT_EQ(JniHelper::jstringToString(nullptr, nullptr), "");

    using Support = engine::SimpleAudioEngine::JavaSupport;
    // Without a JVM the wrappers must answer 0 or false, or do nothing, and not dereference a null
    // env.
    EXPECT_EQ(Support::getBackgroundMusicPosition(), 0);
    EXPECT_FALSE(Support::isBackgroundMusicPlaying());
    Support::playBackgroundMusic("assets/menu.ogg", true, 0);
    Support::playAndForgetEffect("coin.wav");

    JniHelper::setJavaVM(saved);
}

TEST_F(JniHelperTest, FindsAndCallsAStaticMethod) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kFixtureClass, "add", "(II)I"));
    EXPECT_EQ(info.env, JniHelper::getEnv());
    ASSERT_NE(info.classID, nullptr);
    ASSERT_NE(info.methodID, nullptr);
    // The counter outlives single tests, so only its growth is checked. Reading it does not count
    // as a call: one add between two reads gives exactly one more.
    int before = callFixtureInt("calls", "()I");
    EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, 40, 2), 42);
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(callFixtureInt("calls", "()I"), before + 1);
}

TEST_F(JniHelperTest, FailedLookupsLeaveNoPendingException) {
    struct Case {
        const char* className;
        const char* method;
        const char* signature;
    };
    // Covers a missing class, a missing method, a known name with the wrong signature, a malformed
    // signature, dots where JNI wants slashes, and an empty class name.
    const Case cases[] = {
        {"blixo/fixture/NoSuchClass", "add", "(II)I"},
        {kFixtureClass, "noSuchMethod", "()V"},
        {kFixtureClass, "add", "(I)I"},
        {kFixtureClass, "add", "not a signature"},
        {"blixo.fixture.JniFixture", "add", "(II)I"},
        {"", "add", "(II)I"},
    };
    JNIEnv* env = JniHelper::getEnv();
    ASSERT_NE(env, nullptr);
    for (const Case& c : cases) {
        JniMethodInfo info;
        EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, c.className, c.method, c.signature))
            << c.className << " " << c.method << " " << c.signature;
        // A failed JNI lookup throws in Java, and while that exception is pending hardly any other
        // JNI function may be called. The helper has to clear it before it returns.
        EXPECT_FALSE(env->ExceptionCheck()) << c.className << " " << c.method << " " << c.signature;
        EXPECT_EQ(info.methodID, nullptr);
        // Null even where the class was found and only the method was missing, so a caller has
        // nothing to delete after a failure.
        EXPECT_EQ(info.classID, nullptr);
    }
    JniMethodInfo info;
    EXPECT_FALSE(JniHelper::getStaticMethodInfo(info, nullptr, "add", "(II)I"));
    EXPECT_EQ(callFixtureInt("add", "(II)I", 1, 2), 3);
}

TEST_F(JniHelperTest, TextCrossesTheBoundaryUnchanged) {
    struct Case {
        std::string text;
        int utf16Units;
    };
    // JNI's own UTF functions use a modified UTF-8 that writes NUL as two bytes and characters
    // outside the BMP as two three-byte surrogates. The last two rows would not survive if plain
    // UTF-8 were passed to them.
    const Case cases[] = {
        {"", 0},
        {"menu_button", 11},
        {"h\xC3\xA9llo \xE2\x82\xAC", 7},  // two-byte and three-byte characters
        {"\xF0\x9F\x98\x80 smile", 8},     // outside the BMP: a surrogate pair
        {std::string("a\0b", 3), 3},       // an embedded NUL survives
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callString(kFixtureClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;", &c.text), c.text);
        JniMethodInfo info;
        ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kFixtureClass, "length", "(Ljava/lang/String;)I"));
        jstring arg = JniHelper::newStringUTF(info.env, c.text);
        // The echo alone could hide two conversion errors that cancel out, so Java also counts the
        // UTF-16 units: the emoji takes 2 and " smile" 6, which makes 8.
        EXPECT_EQ(info.env->CallStaticIntMethod(info.classID, info.methodID, arg), c.utf16Units) << c.text;
        info.env->DeleteLocalRef(arg);
        info.env->DeleteLocalRef(info.classID);
    }
}

TEST_F(JniHelperTest, MalformedUtf8BecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string text;
        std::string expected;
    };
    // Each byte that is not part of a valid sequence becomes one U+FFFD, so the cut-off "\xE2\x82"
    // gives two, and the valid "x" after it is kept.
    const Case cases[] = {
        {"\xFF", replacement},
        {"a\xC3", "a" + replacement},                               // cut off
        {"\xC0\xAF", replacement + replacement},                    // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement},  // a lone surrogate
        {"\xE2\x82x", replacement + replacement + "x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(callString(kFixtureClass, "echo", "(Ljava/lang/String;)Ljava/lang/String;", &c.text), c.expected);
    }
}

TEST_F(JniHelperTest, JavaStringsBecomeUtf8) {
    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kFixtureClass, "fromCodePoints", "(II)Ljava/lang/String;"));
    auto text = static_cast<jstring>(info.env->CallStaticObjectMethod(info.classID, info.methodID, 0x1F600, 0x41));
    // The expected literal is split because a hex escape takes in every hex digit that follows:
    // "\x80A" would be read as one escape.
    EXPECT_EQ(JniHelper::jstringToString(info.env, text),
              "\xF0\x9F\x98\x80"
              "A");
    EXPECT_EQ(JniHelper::jstringToString(info.env, nullptr), "");
    info.env->DeleteLocalRef(text);
    info.env->DeleteLocalRef(info.classID);
}

TEST_F(JniHelperTest, OtherThreadsAreAttachedOnTheirFirstLookup) {
    JNIEnv* mainEnv = JniHelper::getEnv();
    for (int round = 0; round < 2; ++round) {
        JNIEnv* threadEnv = nullptr;
        int sum = 0;
        // A JNIEnv is valid only on its own thread, so the worker must get one different from the
        // main thread's. The captured results are read only after join, which makes the worker's
        // writes visible. The second round repeats this with a new thread after the first has
        // ended.
        std::thread worker([&] {
            threadEnv = JniHelper::getEnv();
            sum = callFixtureInt("add", "(II)I", round, 10);
        });
        worker.join();
        EXPECT_NE(threadEnv, nullptr);
        EXPECT_NE(threadEnv, mainEnv);
        EXPECT_EQ(sum, round + 10);
    }
}

TEST_F(JniHelperTest, AudioSupportCallsReachTheJavaSide) {
    using Support = engine::SimpleAudioEngine::JavaSupport;
    const auto takeLog = [] { return callString(kAudioSupportClass, "takeLog", "()Ljava/lang/String;", nullptr); };
    // Empties the log, so that entries from earlier tests do not show up in the comparison below.
    takeLog();

    Support::playBackgroundMusic("assets/music/menu.ogg", true, 250);
    Support::playBackgroundMusic("/sdcard/menu.ogg", false, 0);
    Support::playAndForgetEffect("assets/coin.wav");
    Support::pauseBackgroundMusic();
    Support::resumeBackgroundMusic();
    Support::setBackgroundMusicVolume(0.5f);
    EXPECT_TRUE(Support::isBackgroundMusicPlaying());
    Support::stopBackgroundMusic();
    EXPECT_FALSE(Support::isBackgroundMusicPlaying());
    // The wrapper strips a leading "assets/" from music paths but passes effect paths on
    // unchanged, and an absolute path stays as it is. The playing queries leave no entry in the
    // log.
    EXPECT_EQ(takeLog(),
              "playBackgroundMusic music/menu.ogg true 250\n"
              "playBackgroundMusic /sdcard/menu.ogg false 0\n"
              "playAndForgetEffect assets/coin.wav\n"
              "pauseBackgroundMusic\n"
              "resumeBackgroundMusic\n"
              "setBackgroundMusicVolume 0.5\n"
              "stopBackgroundMusic\n");

    JniMethodInfo info;
    ASSERT_TRUE(JniHelper::getStaticMethodInfo(info, kAudioSupportClass, "setPosition", "(I)V"));
    // Sets the position directly on the Java side, so the wrapper's answer must have come from
    // there and not from a native default.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, 1234);
    info.env->DeleteLocalRef(info.classID);
    EXPECT_EQ(Support::getBackgroundMusicPosition(), 1234);
}

TEST_F(JniHelperTest, AJavaExceptionFromTheAudioSideIsCleared) {
    engine::SimpleAudioEngine::JavaSupport::playAndForgetEffect("throw.wav");
    EXPECT_FALSE(JniHelper::getEnv()->ExceptionCheck());
    // A further lookup and call show that the env still works after the exception.
    EXPECT_EQ(callFixtureInt("add", "(II)I", 2, 2), 4);
}

}  // namespace
