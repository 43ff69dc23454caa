#pragma once

#include <jni.h>

#include <atomic>
#include <functional>
#include <string>

namespace engine {

/// What `JniHelper::getStaticMethodInfo` finds: the calling thread's environment, a local
/// reference to the class (delete it with env->DeleteLocalRef when done) and the method id.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

/// Calls into the Java side through static methods.
///
/// On Android the VM comes from JNI_OnLoad; on the desktop from a JVM created through the
/// invocation API (tests, the bridge). Without a VM every lookup answers false.
class JniHelper {
public:
    /// Hands over the VM (from JNI_OnLoad, or one created through the invocation API); not owned.
    static void setJavaVM(JavaVM* vm);
    /// The VM set last; null when none (also while a VM is still being created).
    static JavaVM* getJavaVM();
    /// For a VM that is still being created on another thread (the desktop host starts its JVM
    /// while the logos show): while no VM is set, the first call that needs one runs `provider`
    /// on its own thread, once; the provider waits for the VM and hands it over with setJavaVM
    /// (or leaves none). Null removes a provider that has not run yet.
    static void setJavaVMProvider(std::function<void()> provider);
    /// The environment of the calling thread (attaching it if needed), or null without a VM.
    static JNIEnv* getEnv();
    /// Finds `className` (slash form, "com/zembrook/framework/...") and its static method
    /// `methodName` with `signature`. False, with no Java exception left pending, when there is
    /// no VM, class or method.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    /// A Java string from UTF-8 text (a local reference), or null without an environment.
    /// Invalid UTF-8 bytes become U+FFFD.
    static jstring newStringUTF(JNIEnv* env, const std::string& text);
    /// The UTF-8 text of a Java string (empty for null).
    static std::string jstringToString(JNIEnv* env, jstring text);

private:
    static std::atomic<JavaVM*> mJavaVM;
};

}  // namespace engine
