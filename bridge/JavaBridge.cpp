// One call into Java: a required identifier that is null gives the default at once, before any
// lookup; then the static method is looked up by class, name and signature (a failed lookup
// leaves no Java exception pending and gives the default); every text argument becomes a Java
// string; the method is called with its arguments as JNI values of their exact types (a float as
// a float, an int as an int, a boolean as a boolean); the local references of the strings and
// then of the class are deleted; and the result is returned. A Java exception thrown by the
// method is cleared (the next call must not find it pending) and logged, and the call then
// answers its default: for the functions that hand a value over, "not taken".

#include "bridge/JavaBridge.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"

extern "C" {
JNIEXPORT float DEVICE_DENSITY = JavaBridge::kDefaultDeviceDensity;
JNIEXPORT char DEVICE_MODEL[JavaBridge::kDeviceModelSize] = {};
JNIEXPORT int XO_KEYS_SWAPPED = 0;
}

namespace {

using engine::JniHelper;
using engine::JniMethodInfo;

constexpr const char* kLogTag = "bridge";

/// One call of a static Java method: the lookup, the converted texts and their clean-up.
class JavaCall {
public:
    JavaCall(const char* className, const char* method, const char* signature)
        : mClassName(className), mMethod(method) {
        mFound = JniHelper::getStaticMethodInfo(mInfo, className, method, signature);
    }
    ~JavaCall() {
        if (!mFound) return;
        for (jstring text : mTexts) mInfo.env->DeleteLocalRef(text);
        mInfo.env->DeleteLocalRef(mInfo.classID);
    }
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;

    /// A Java string of `utf8` as a JNI argument, deleted with the call. When it cannot be made
    /// (the VM is out of memory) the call is not ready and no exception stays pending.
    jvalue text(const char* utf8) {
        jvalue value{};
        if (!mFound) return value;
        value.l = JniHelper::newStringUTF(mInfo.env, utf8);
        if (!value.l) {
            mInfo.env->ExceptionClear();
            mConverted = false;
            return value;
        }
        mTexts.push_back(static_cast<jstring>(value.l));
        return value;
    }
    /// True when the method was found and every text converted.
    bool ready() const { return mFound && mConverted; }
    JNIEnv* env() const { return mInfo.env; }
    jclass classID() const { return mInfo.classID; }
    jmethodID methodID() const { return mInfo.methodID; }
    /// After the method returned: true when it returned normally; a thrown exception is cleared
    /// and logged.
    bool returnedNormally() const {
        if (mInfo.env->ExceptionCheck() != JNI_TRUE) return true;
        mInfo.env->ExceptionClear();
        engine::logTagged(kLogTag, "%s.%s threw a Java exception; the call had no effect", shortName().c_str(),
                          mMethod);
        return false;
    }

private:
    std::string shortName() const {
        const std::string name = mClassName;
        const auto slash = name.rfind('/');
        return slash == std::string::npos ? name : name.substr(slash + 1);
    }

    const char* mClassName;
    const char* mMethod;
    JniMethodInfo mInfo;
    std::vector<jstring> mTexts;
    bool mFound = false;
    bool mConverted = true;
};

jvalue intValue(int value) {
    jvalue v{};
    v.i = static_cast<jint>(value);
    return v;
}

jvalue floatValue(float value) {
    jvalue v{};
    v.f = static_cast<jfloat>(value);
    return v;
}

jvalue booleanValue(bool value) {
    jvalue v{};
    v.z = value ? JNI_TRUE : JNI_FALSE;
    return v;
}

/// A method without arguments or result.
void callVoid(const char* className, const char* method) {
    JavaCall call(className, method, "()V");
    if (!call.ready()) return;
    call.env()->CallStaticVoidMethodA(call.classID(), call.methodID(), nullptr);
    call.returnedNormally();
}

/// A method without arguments answering a boolean; false when it cannot.
bool callBoolean(const char* className, const char* method) {
    JavaCall call(className, method, "()Z");
    if (!call.ready()) return false;
    const jboolean answer = call.env()->CallStaticBooleanMethodA(call.classID(), call.methodID(), nullptr);
    return call.returnedNormally() && answer != JNI_FALSE;
}

/// A method taking one text.
void callWithText(const char* className, const char* method, const char* text) {
    if (!text) return;
    JavaCall call(className, method, "(Ljava/lang/String;)V");
    const jvalue argument = call.text(text);
    if (!call.ready()) return;
    call.env()->CallStaticVoidMethodA(call.classID(), call.methodID(), &argument);
    call.returnedNormally();
}

}  // namespace

extern "C" {

JNIEXPORT void openUrl(const char* url) {
    callWithText(JavaBridge::kGameActivityClass, "openUrl", url);
}

JNIEXPORT void openUrlInside(const char* url) {
    callWithText(JavaBridge::kGameActivityClass, "openUrlInside", url);
}

JNIEXPORT bool checkInternetConnection() {
    return callBoolean(JavaBridge::kGameActivityClass, "checkInternetConnection");
}

JNIEXPORT void ScoreManager_init() {
    callVoid(JavaBridge::kScoreManagerClass, "initialize");
}

JNIEXPORT void ScoreManager_loginScoreServer() {
    callVoid(JavaBridge::kScoreManagerClass, "loginScoreServer");
}

JNIEXPORT bool ScoreManager_loggedInScoreServer() {
    return callBoolean(JavaBridge::kScoreManagerClass, "loggedInScoreServer");
}

JNIEXPORT void ScoreManager_showDashboard() {
    callVoid(JavaBridge::kScoreManagerClass, "showDashboard");
}

JNIEXPORT void ScoreManager_showAchievements() {
    callVoid(JavaBridge::kScoreManagerClass, "showAchievements");
}

JNIEXPORT void ScoreManager_showLeaderboards() {
    callVoid(JavaBridge::kScoreManagerClass, "showLeaderboards");
}

JNIEXPORT bool ScoreManager_submitScore(const char* id, int score) {
    if (!id) return false;
    JavaCall call(JavaBridge::kScoreManagerClass, "submitScore", "(Ljava/lang/String;I)V");
    const jvalue arguments[] = {call.text(id), intValue(score)};
    if (!call.ready()) return false;
    call.env()->CallStaticVoidMethodA(call.classID(), call.methodID(), arguments);
    return call.returnedNormally();
}

JNIEXPORT int ScoreManager_getScore(const char* id) {
    if (!id) return 0;
    JavaCall call(JavaBridge::kScoreManagerClass, "getScore", "(Ljava/lang/String;)I");
    const jvalue argument = call.text(id);
    if (!call.ready()) return 0;
    const jint score = call.env()->CallStaticIntMethodA(call.classID(), call.methodID(), &argument);
    return call.returnedNormally() ? static_cast<int>(score) : 0;
}

JNIEXPORT bool ScoreManager_setProgression(const char* id, float progress, bool flag) {
    if (!id) return false;
    JavaCall call(JavaBridge::kScoreManagerClass, "setAchievementProgression", "(Ljava/lang/String;FZ)V");
    const jvalue arguments[] = {call.text(id), floatValue(progress), booleanValue(flag)};
    if (!call.ready()) return false;
    call.env()->CallStaticVoidMethodA(call.classID(), call.methodID(), arguments);
    return call.returnedNormally();
}

JNIEXPORT float ScoreManager_getProgression(const char* id) {
    if (!id) return 0.0f;
    JavaCall call(JavaBridge::kScoreManagerClass, "getAchievementProgression", "(Ljava/lang/String;)F");
    const jvalue argument = call.text(id);
    if (!call.ready()) return 0.0f;
    const jfloat progress = call.env()->CallStaticFloatMethodA(call.classID(), call.methodID(), &argument);
    return call.returnedNormally() ? static_cast<float>(progress) : 0.0f;
}

JNIEXPORT bool ScoreManager_canSubmitAchievement() {
    return callBoolean(JavaBridge::kScoreManagerClass, "canSubmitAchievement");
}

JNIEXPORT void TapjoyManager_init(const char* applicationId, const char* secretKey) {
    if (!applicationId || !secretKey) return;
    JavaCall call(JavaBridge::kTapjoyManagerClass, "initTapjoy", "(Ljava/lang/String;Ljava/lang/String;)V");
    const jvalue arguments[] = {call.text(applicationId), call.text(secretKey)};
    if (!call.ready()) return;
    call.env()->CallStaticVoidMethodA(call.classID(), call.methodID(), arguments);
    call.returnedNormally();
}

JNIEXPORT void TapjoyManager_showOffers() {
    callVoid(JavaBridge::kTapjoyManagerClass, "showTapjoyOffers");
}

}  // extern "C"
