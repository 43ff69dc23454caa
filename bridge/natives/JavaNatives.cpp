// The device model arrives as a Java string and is stored as UTF-8 in a fixed buffer: at most
// 511 bytes and a terminating zero. A cut that would fall inside a multi-byte character moves back
// to the character's first byte, so the buffer always holds whole characters.
//
// Notifications queued here carry no payload, which is what other threads may queue.
#include "bridge/natives/JavaNatives.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bridge/JavaBridge.h"
#include "engine/platform/JniHelper.h"
#include "engine_ext/NotificationCenter.h"
#include "screens/Config.h"

namespace {

// One byte is held back for the terminating zero, which lands at index 511 when the text fills the
// buffer.
constexpr std::size_t kModelBytes = JavaBridge::kDeviceModelSize - 1;

// UTF-8 continuation bytes have the bit pattern 10xxxxxx: 0xA9 masked with 0xC0 gives 0x80, while
// the lead byte 0xC3 gives 0xC0 and the ASCII byte 0x41 gives 0x40.
bool isContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The callers here pass the constants of JavaNatives, so the pointer stays valid however long the
// notification waits in the queue.
void queueFromAnyThread(const char* name) {
    engine::NotificationCenter::sharedNotificationCenter()->queueNotificationFromAnyThread(name);
}

struct NativeTable {
    const char* className;
    std::vector<JNINativeMethod> methods;
};

// Some versions of jni.h declare these fields as plain char*, hence the casts; the texts are
// string literals and must not be written through them.
JNINativeMethod method(const char* name, const char* signature, void* function) {
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* reserved) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_com_zembrook_framework_GameActivity_setSystemValues(JNIEnv* env, jclass type,
                                                                                jfloat density, jstring model,
                                                                                jint keysSwapped) {
    DEVICE_DENSITY = static_cast<float>(density);
    XO_KEYS_SWAPPED = static_cast<int>(keysSwapped);
    const std::string text = engine::JniHelper::jstringToString(env, model);
    std::size_t length = std::min(text.size(), kModelBytes);
    // text[length] is the first byte left out, so a continuation byte there means the cut splits a
    // character. With a two-byte character at bytes 510 and 511, length starts at 511, steps back
    // once and stops at the lead byte, which keeps 510 bytes.
    if (length < text.size())
        while (length > 0 && isContinuationByte(text[length])) --length;
    std::memcpy(DEVICE_MODEL, text.data(), length);
    // memcpy copies no terminator, and an earlier, longer model name may still be in the buffer.
    DEVICE_MODEL[length] = '\0';
}

JNIEXPORT void JNICALL Java_com_zembrook_framework_GameActivity_onFocusChanged(JNIEnv* env, jclass type,
                                                                               jboolean hasFocus) {
    JavaNatives::onFocusChanged(hasFocus != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_zembrook_framework_ScoreManager_onAchievementsLoaded(JNIEnv* env, jclass type) {
    queueFromAnyThread(JavaNatives::kAchievementsLoadedNotification);
}

JNIEXPORT void JNICALL Java_com_zembrook_framework_ScoreManager_onScoreLoaded(JNIEnv* env, jclass type, jint score) {
    Config::getInstance()->updateHiscore(static_cast<int>(score));
}

JNIEXPORT void JNICALL Java_com_zembrook_framework_TapjoyManager_getUpdatedTapjoyPoints(JNIEnv* env, jclass type,
                                                                                        jint points) {
    Config::getInstance()->gotFreeCoins(static_cast<int>(points));
}

}  // extern "C"

namespace JavaNatives {

bool registerNatives(JNIEnv* env) {
    if (!env) return false;
    // The VM matches each entry by name and signature: "(FLjava/lang/String;I)V" is a float, a
    // String and an int, returning void. The casts hide the functions' real types from the
    // compiler, so a changed parameter list has to be changed here, in the function and on the
    // Java side together.
    const NativeTable tables[] = {
        {JavaBridge::kGameActivityClass,
         {method("setSystemValues", "(FLjava/lang/String;I)V",
                 reinterpret_cast<void*>(&Java_com_zembrook_framework_GameActivity_setSystemValues)),
          method("onFocusChanged", "(Z)V",
                 reinterpret_cast<void*>(&Java_com_zembrook_framework_GameActivity_onFocusChanged))}},
        {JavaBridge::kScoreManagerClass,
         {method("onAchievementsLoaded", "()V",
                 reinterpret_cast<void*>(&Java_com_zembrook_framework_ScoreManager_onAchievementsLoaded)),
          method("onScoreLoaded", "(I)V",
                 reinterpret_cast<void*>(&Java_com_zembrook_framework_ScoreManager_onScoreLoaded))}},
        {JavaBridge::kTapjoyManagerClass,
         {method("getUpdatedTapjoyPoints", "(I)V",
                 reinterpret_cast<void*>(&Java_com_zembrook_framework_TapjoyManager_getUpdatedTapjoyPoints))}},
    };
    bool all = true;
    for (const NativeTable& table : tables) {
        jclass type = env->FindClass(table.className);
        if (!type) {
            // A failed FindClass leaves a Java exception pending, and it must be cleared before
            // the next round calls FindClass again.
            env->ExceptionClear();
            all = false;
            continue;
        }
        const jint count = static_cast<jint>(table.methods.size());
        // Registration fails with a pending exception when the class lacks a native method of that
        // name and signature. The loop body goes on from here, because the class reference still
        // has to be deleted.
        if (env->RegisterNatives(type, table.methods.data(), count) != JNI_OK) {
            env->ExceptionClear();
            all = false;
        }
        // Local references are otherwise freed only when control returns to Java, which may not
        // happen soon when a native host makes this call.
        env->DeleteLocalRef(type);
    }
    return all;
}

void onFocusChanged(bool hasFocus) {
    if (!hasFocus) queueFromAnyThread(kLostFocusNotification);
}

}  // namespace JavaNatives
