#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

#include "bridge/JavaBridge.h"
#include "bridge/natives/JavaNatives.h"
#include "engine/platform/JniHelper.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/TestJvm.h"

namespace bridgetest {

inline constexpr const char* kCallLogClass = "com/zembrook/framework/CallLog";

/// The test process's JVM (a process can create only one) on the classes of
/// BLIXO_BRIDGE_CLASSPATH, with the game's native methods registered where the classes declare
/// them. Null when it cannot be created. Never destroyed.
inline JavaVM* processJvm() {
    static JavaVM* vm = [] {
        JNIEnv* env = nullptr;
        JavaVM* created = testsupport::createTestJvm(BLIXO_BRIDGE_CLASSPATH,
                                                     {"-Xmx64m", "-Xrs", "-XX:+UseSerialGC", "-XX:-UsePerfData"}, &env);
        if (!created) return created;
        JavaNatives::registerNatives(env);
        env->ExceptionClear();
        return created;
    }();
    return vm;
}

/// Calls the static method `method` of `className` with `arguments`; fails the test when it is
/// missing or throws. `Kind` picks the result: void, jboolean or jstring (as text).
inline jvalue callJava(const char* className, const char* method, const char* signature, char kind,
                       const std::vector<jvalue>& arguments = {}) {
    jvalue result{};
    engine::JniMethodInfo info;
    if (!engine::JniHelper::getStaticMethodInfo(info, className, method, signature)) {
        ADD_FAILURE() << className << "." << method << signature << " not found";
        return result;
    }
    const jvalue* args = arguments.empty() ? nullptr : arguments.data();
    switch (kind) {
        case 'Z':
            result.z = info.env->CallStaticBooleanMethodA(info.classID, info.methodID, args);
            break;
        case 'L':
            result.l = info.env->CallStaticObjectMethodA(info.classID, info.methodID, args);
            break;
        default:
            info.env->CallStaticVoidMethodA(info.classID, info.methodID, args);
            break;
    }
    if (info.env->ExceptionCheck()) {
        info.env->ExceptionDescribe();
        info.env->ExceptionClear();
        ADD_FAILURE() << className << "." << method << " threw";
    }
    info.env->DeleteLocalRef(info.classID);
    return result;
}

inline jvalue booleanArg(bool value) {
    jvalue v{};
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return v;
}

inline jvalue intArg(int value) {
    jvalue v{};
    v.i = value;
    return v;
}

inline jvalue floatArg(float value) {
    jvalue v{};
    v.f = value;
    return v;
}

/// A Java string argument (a local reference the caller deletes with deleteArg).
inline jvalue textArg(const std::string& text) {
    jvalue v{};
    v.l = engine::JniHelper::newStringUTF(engine::JniHelper::getEnv(), text);
    return v;
}

inline void deleteArg(const jvalue& value) {
    if (value.l) engine::JniHelper::getEnv()->DeleteLocalRef(value.l);
}

/// The calls the recording classes recorded since the last take, one line each.
inline std::string takeLog() {
    jvalue text = callJava(kCallLogClass, "take", "()Ljava/lang/String;", 'L');
    JNIEnv* env = engine::JniHelper::getEnv();
    std::string log = engine::JniHelper::jstringToString(env, static_cast<jstring>(text.l));
    if (text.l) env->DeleteLocalRef(text.l);
    return log;
}

/// The configuration's fixture with a new notification centre, the process's JVM handed to the
/// bridge and the recording classes reset: connected, signed in and achievements taken all false, nothing throwing, the
/// log empty.
class BridgeFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A centre of its own that delivers its queue at the frames of this test's director.
        engine::NotificationCenter::purgeNotificationCenter();
        engine::NotificationCenter::sharedNotificationCenter();
        ASSERT_NE(processJvm(), nullptr) << "no JVM could be created";
        engine::JniHelper::setJavaVM(processJvm());
        setThrowing(false);
        setConnected(false);
        setLoggedIn(false);
        setCanSubmit(false);
        takeLog();
    }
    void TearDown() override {
        engine::JniHelper::setJavaVM(processJvm());
        ScreensFixture::TearDown();
    }

    static void setThrowing(bool throwing) {
        callJava(kCallLogClass, "setThrowing", "(Z)V", 'V', {booleanArg(throwing)});
    }
    static void setConnected(bool connected) {
        callJava(JavaBridge::kGameActivityClass, "setConnected", "(Z)V", 'V', {booleanArg(connected)});
    }
    static void setLoggedIn(bool loggedIn) {
        callJava(JavaBridge::kScoreManagerClass, "setLoggedIn", "(Z)V", 'V', {booleanArg(loggedIn)});
    }
    static void setCanSubmit(bool canSubmit) {
        callJava(JavaBridge::kScoreManagerClass, "setCanSubmit", "(Z)V", 'V', {booleanArg(canSubmit)});
    }
    static void setServiceScore(const std::string& id, int score) {
        const jvalue idArg = textArg(id);
        callJava(JavaBridge::kScoreManagerClass, "setScore", "(Ljava/lang/String;I)V", 'V', {idArg, intArg(score)});
        deleteArg(idArg);
    }
    static void setServiceProgression(const std::string& id, float progress) {
        const jvalue idArg = textArg(id);
        callJava(JavaBridge::kScoreManagerClass, "setProgression", "(Ljava/lang/String;F)V", 'V',
                 {idArg, floatArg(progress)});
        deleteArg(idArg);
    }
};

}  // namespace bridgetest
