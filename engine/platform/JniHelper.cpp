// A thread that is not yet known to the VM is attached on its first lookup and detached again
// when it ends (a thread-local guard), so short-lived threads do not pile up in the VM.
//
// Lookups never leave a Java exception pending: FindClass and GetStaticMethodID raise
// NoClassDefFoundError / NoSuchMethodError on failure, which is cleared before answering false.
//
// A VM that is still being created is waited for by the first call that needs it: the provider
// runs once, under a lock that other threads wait on, and later calls see the VM it handed over
// (or none).
//
// Strings cross the boundary as UTF-16 (NewString / GetStringRegion) rather than through the
// VM's "modified UTF-8", which differs from UTF-8 for characters outside the BMP and for NUL.

#include "engine/platform/JniHelper.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace engine {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;
constexpr char32_t kReplacementCharacter = 0xFFFD;

// Detaches the owning thread from the VM when the thread ends, if this helper attached it.
class ThreadAttachment {
public:
    ~ThreadAttachment() {
        if (mVm) mVm->DetachCurrentThread();
    }
    void attachedTo(JavaVM* vm) { mVm = vm; }

private:
    JavaVM* mVm = nullptr;
};

thread_local ThreadAttachment tAttachment;

// Recursive: the provider may itself look up methods once it has handed the VM over.
std::recursive_mutex gProviderMutex;
std::function<void()> gProvider;
std::atomic<bool> gProviderWaiting{false};

// Runs the VM provider if one is waiting; every caller returns once it has run.
void runProvider() {
    if (!gProviderWaiting.load()) return;
    std::lock_guard<std::recursive_mutex> lock(gProviderMutex);
    if (!gProvider) return;
    std::function<void()> provider = std::move(gProvider);
    gProvider = nullptr;
    provider();
    gProviderWaiting.store(false);
}

// Decodes one UTF-8 sequence at text[i], advancing i; malformed input gives U+FFFD and skips
// one byte.
char32_t decodeUtf8(const std::string& text, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacementCharacter;
    }
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        ++i;
        return kReplacementCharacter;
    }
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacementCharacter;
        }
        code = (code << 6) | (next & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++i;
        return kReplacementCharacter;
    }
    i += static_cast<std::size_t>(extra) + 1;
    return code;
}

void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

std::atomic<JavaVM*> JniHelper::mJavaVM{nullptr};

void JniHelper::setJavaVM(JavaVM* vm) {
    mJavaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return mJavaVM;
}

void JniHelper::setJavaVMProvider(std::function<void()> provider) {
    std::lock_guard<std::recursive_mutex> lock(gProviderMutex);
    gProvider = std::move(provider);
    gProviderWaiting.store(static_cast<bool>(gProvider));
}

JNIEnv* JniHelper::getEnv() {
    if (!mJavaVM) runProvider();
    JavaVM* vm = mJavaVM;
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (status == JNI_OK) return env;
    if (status != JNI_EDETACHED) return nullptr;
#if defined(__ANDROID__)
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) return nullptr;
#else
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) return nullptr;
#endif
    tAttachment.attachedTo(vm);
    return env;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classID = env->FindClass(className);
    if (!classID) {
        env->ExceptionClear();
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID) {
        env->ExceptionClear();
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

jstring JniHelper::newStringUTF(JNIEnv* env, const std::string& text) {
    if (!env) return nullptr;
    std::vector<jchar> units;
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t code = decodeUtf8(text, i);
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<jchar>(0xD800 + (code >> 10)));
            units.push_back(static_cast<jchar>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<jchar>(code));
        }
    }
    const jchar empty = 0;
    return env->NewString(units.empty() ? &empty : units.data(), static_cast<jsize>(units.size()));
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    if (length > 0) env->GetStringRegion(text, 0, length, units.data());
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            char32_t low = units[++i];
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, kReplacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace engine
