#pragma once

// Header only: only the test programs that run a JVM (they link libjvm) include it.

#include <jni.h>

#include <string>
#include <vector>

namespace testsupport {

/// Creates the JVM of a test program (a process can create only one) with `classPath` and the
/// further `options` (heap size, signal use, ...); unknown options fail. `env`, when given,
/// receives the creating thread's environment. Null when the JVM cannot be created. The caller
/// keeps the JVM for the rest of the process; it is never destroyed.
inline JavaVM* createTestJvm(const std::string& classPath, const std::vector<std::string>& options,
                             JNIEnv** env = nullptr) {
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath};
    texts.insert(texts.end(), options.begin(), options.end());
    std::vector<JavaVMOption> jvmOptions(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) jvmOptions[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(jvmOptions.size());
    args.options = jvmOptions.data();
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* created = nullptr;
    JNIEnv* createdEnv = nullptr;
    if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&createdEnv), &args) != JNI_OK) return nullptr;
    if (env) *env = createdEnv;
    return created;
}

}  // namespace testsupport
