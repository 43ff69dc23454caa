// Start-up of the desktop's JVM, off the game thread:
//   1. libjvm is loaded with dlopen (the binary does not link it, so it runs where no JDK is);
//   2. the VM is created on the jar (or the one the process already holds is taken: a process can
//      create only one), small and quick to start: serial collector, client compiler, no perf
//      data, no attach listener, and reduced signal use, so that the game keeps its own handling
//      of interrupts;
//   3. the game's native methods are registered with their classes (the VM did not load the
//      game's library by name, so it cannot find them by their exported names), and the
//      desktop-only ones with DesktopSide;
//   4. DesktopSide.start gives the Java side the data folder, the leaderboard and the
//      development offer points;
//   5. the thread detaches; the game thread takes the VM over when it first needs Java.
//
// The desktop-only native methods are called by the Java side on the game thread (through its
// queue, which runQueuedEvents empties before every frame). What they receive comes from the
// Java side's score file, so it is checked again here: lengths, the number of rows and the date
// texts are limited.
#include "app/desktop/JavaHost.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/desktop/ScoreListScene.h"
#include "bridge/natives/JavaNatives.h"
#include "engine/base/Log.h"
#include "engine/platform/JniHelper.h"
#include "foundation/LanguageManager.h"
#include "foundation/StringUtils.h"
#include "screens/Config.h"

namespace fs = std::filesystem;

namespace {

using engine::JniHelper;

constexpr const char* kLogTag = "java";
constexpr const char* kDesktopClass = "com/zembrook/framework/DesktopSide";
constexpr const char* kJvmLibraryInJdk = "lib/server/libjvm.so";
constexpr const char* kJvmLibraryInOldJdk = "jre/lib/amd64/server/libjvm.so";
constexpr const char* kUsualJdk = "/usr/lib/jvm/default-java";
constexpr jint kJniVersion = JNI_VERSION_1_6;
/// Options every desktop JVM gets besides its class path.
constexpr const char* kJvmOptions[] = {
    "-Xrs",
    "-Xmx64m",
    "-XX:+UseSerialGC",
    "-XX:TieredStopAtLevel=1",
    "-XX:-UsePerfData",
    "-XX:+DisableAttachMechanism",
    "-Djava.awt.headless=true",
};
/// Leaderboard dates are yyyy-mm-dd.
constexpr std::size_t kDateLength = 10;

using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
using GetCreatedJavaVMs = jint (*)(JavaVM**, jsize, jsize*);

void fail(const std::string& why) {
    std::fprintf(stderr, "blixo: running without the Java side: %s\n", why.c_str());
}

bool isFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

/// The JVM library inside the JDK or JRE at `home`, or empty.
std::string jvmLibraryIn(const fs::path& home) {
    for (const char* relative : {kJvmLibraryInJdk, kJvmLibraryInOldJdk})
        if (isFile(home / relative)) return (home / relative).string();
    return {};
}

/// The JDK home of the `java` found on PATH (its real file's folder's parent), or empty.
fs::path javaHomeFromPath() {
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / "java";
        if (end > start && isFile(candidate)) {
            std::error_code ec;
            const fs::path real = fs::canonical(candidate, ec);
            if (!ec) return real.parent_path().parent_path();
        }
        start = end + 1;
    }
    return {};
}

/// The text of a Java string, cut to `maxBytes`, with every byte outside printable ASCII
/// replaced by '?'.
std::string printableText(JNIEnv* env, jstring text, std::size_t maxBytes) {
    std::string out = JniHelper::jstringToString(env, text);
    if (out.size() > maxBytes) out.resize(maxBytes);
    for (char& c : out)
        if (c < ' ' || c > '~') c = '?';
    return out;
}

/// A date text as the leaderboard shows it: yyyy-mm-dd, anything else empty.
std::string checkedDate(const std::string& text) {
    if (text.size() != kDateLength) return {};
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? text[i] != '-' : (text[i] < '0' || text[i] > '9')) return {};
    }
    return text;
}

void JNICALL showLeaderboard(JNIEnv* env, jclass, jintArray scores, jobjectArray dates) {
    std::vector<ScoreListScene::LeaderboardRow> rows;
    const jsize scoreCount = scores ? env->GetArrayLength(scores) : 0;
    const jsize dateCount = dates ? env->GetArrayLength(dates) : 0;
    const jsize count = std::min<jsize>(scoreCount, ScoreListScene::kMaxRows);
    std::vector<jint> values(static_cast<std::size_t>(count));
    if (count > 0) env->GetIntArrayRegion(scores, 0, count, values.data());
    for (jsize i = 0; i < count; ++i) {
        ScoreListScene::LeaderboardRow row;
        row.score = static_cast<int>(values[static_cast<std::size_t>(i)]);
        if (i < dateCount) {
            auto date = static_cast<jstring>(env->GetObjectArrayElement(dates, i));
            row.date = checkedDate(printableText(env, date, kDateLength + 1));
            if (date) env->DeleteLocalRef(date);
        }
        rows.push_back(row);
    }
    ScoreListScene::pushLeaderboard(rows);
}

void JNICALL showAchievements(JNIEnv* env, jclass, jobjectArray ids, jfloatArray percents) {
    std::map<std::string, float> progress;
    const jsize idCount = ids ? env->GetArrayLength(ids) : 0;
    const jsize percentCount = percents ? env->GetArrayLength(percents) : 0;
    const jsize count = std::min<jsize>(std::min(idCount, percentCount), ScoreListScene::kMaxAchievementIds);
    std::vector<jfloat> values(static_cast<std::size_t>(count));
    if (count > 0) env->GetFloatArrayRegion(percents, 0, count, values.data());
    for (jsize i = 0; i < count; ++i) {
        auto id = static_cast<jstring>(env->GetObjectArrayElement(ids, i));
        progress[printableText(env, id, ScoreListScene::kMaxIdLength)] = values[static_cast<std::size_t>(i)];
        if (id) env->DeleteLocalRef(id);
    }
    ScoreListScene::pushAchievements(progress);
}

void JNICALL showMessage(JNIEnv* env, jclass, jstring titleKey, jstring textKey) {
    LanguageManager* texts = LanguageManager::getInstance();
    const std::string title = texts->getText(printableText(env, titleKey, ScoreListScene::kMaxIdLength).c_str());
    const std::string text = StringUtils::escapeCharacters(
        texts->getText(printableText(env, textKey, ScoreListScene::kMaxIdLength).c_str()));
    Config::showNotice(title, text);
}

/// Registers the desktop-only native methods with DesktopSide; false when the class is missing.
bool registerDesktopNatives(JNIEnv* env) {
    jclass type = env->FindClass(kDesktopClass);
    if (!type) {
        env->ExceptionClear();
        return false;
    }
    const JNINativeMethod methods[] = {
        {const_cast<char*>("showLeaderboard"), const_cast<char*>("([I[Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&showLeaderboard)},
        {const_cast<char*>("showAchievements"), const_cast<char*>("([Ljava/lang/String;[F)V"),
         reinterpret_cast<void*>(&showAchievements)},
        {const_cast<char*>("showMessage"), const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
         reinterpret_cast<void*>(&showMessage)},
    };
    const bool registered =
        env->RegisterNatives(type, methods, static_cast<jint>(sizeof methods / sizeof methods[0])) == JNI_OK;
    if (!registered) env->ExceptionClear();
    env->DeleteLocalRef(type);
    return registered;
}

/// Calls DesktopSide.start; false when it is missing or threw.
bool startDesktopSide(JNIEnv* env, const JavaHost::Settings& settings) {
    jclass type = env->FindClass(kDesktopClass);
    if (!type) {
        env->ExceptionClear();
        return false;
    }
    jmethodID start = env->GetStaticMethodID(type, "start", "(Ljava/lang/String;Ljava/lang/String;I)V");
    bool started = false;
    if (start) {
        jvalue arguments[3];
        arguments[0].l = JniHelper::newStringUTF(env, settings.dataDir);
        arguments[1].l = JniHelper::newStringUTF(env, settings.leaderboardId);
        arguments[2].i = static_cast<jint>(settings.offerPoints);
        if (arguments[0].l && arguments[1].l) {
            env->CallStaticVoidMethodA(type, start, arguments);
            started = env->ExceptionCheck() != JNI_TRUE;
        }
        for (int i = 0; i < 2; ++i)
            if (arguments[i].l) env->DeleteLocalRef(arguments[i].l);
    }
    env->ExceptionClear();
    env->DeleteLocalRef(type);
    return started;
}

}  // namespace

JavaHost::~JavaHost() {
    if (mStarted && !mFinished) JniHelper::setJavaVMProvider(nullptr);
    if (mStarter.joinable()) mStarter.join();
    if (mDesktopClass) {
        if (JNIEnv* env = JniHelper::getEnv()) env->DeleteGlobalRef(mDesktopClass);
    }
}

std::string JavaHost::findJvmLibrary() {
    if (const char* home = std::getenv("JAVA_HOME"); home && *home) {
        const std::string library = jvmLibraryIn(home);
        if (!library.empty()) return library;
    }
    const std::string usual = jvmLibraryIn(kUsualJdk);
    if (!usual.empty()) return usual;
    const fs::path fromPath = javaHomeFromPath();
    return fromPath.empty() ? std::string() : jvmLibraryIn(fromPath);
}

void JavaHost::start(Settings settings) {
    if (mStarted) return;
    mStarted = true;
    mSettings = std::move(settings);
    mStarter = std::thread([this] { createVm(); });
    JniHelper::setJavaVMProvider([this] { finishStart(); });
}

void JavaHost::createVm() {
    const std::string library = findJvmLibrary();
    if (library.empty()) {
        fail("no JVM found (set JAVA_HOME to a JDK, or install the JDK with scripts/play)");
        return;
    }
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fail("cannot load " + library + ": " + dlerror());
        return;
    }
    auto created = reinterpret_cast<GetCreatedJavaVMs>(dlsym(handle, "JNI_GetCreatedJavaVMs"));
    auto create = reinterpret_cast<CreateJavaVM>(dlsym(handle, "JNI_CreateJavaVM"));
    if (!created || !create) {
        fail(library + " is not a JVM library");
        return;
    }
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jsize existing = 0;
    if (created(&vm, 1, &existing) == JNI_OK && existing > 0) {
        if (vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
            fail("cannot attach to the process's JVM");
            return;
        }
    } else {
        std::vector<std::string> texts = {"-Djava.class.path=" + mSettings.jarPath};
        texts.insert(texts.end(), std::begin(kJvmOptions), std::end(kJvmOptions));
        texts.insert(texts.end(), mSettings.jvmOptions.begin(), mSettings.jvmOptions.end());
        std::vector<JavaVMOption> options(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
        JavaVMInitArgs args{};
        args.version = kJniVersion;
        args.nOptions = static_cast<jint>(options.size());
        args.options = options.data();
        args.ignoreUnrecognized = JNI_TRUE;
        vm = nullptr;
        if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK || !vm) {
            fail("the JVM of " + library + " did not start");
            return;
        }
    }
    const bool natives = JavaNatives::registerNatives(env) && registerDesktopNatives(env);
    const bool started = natives && startDesktopSide(env, mSettings);
    vm->DetachCurrentThread();
    if (!started) {
        fail("the classes of " + mSettings.jarPath + " are not the game's Java side");
        return;
    }
    mVm = vm;
}

bool JavaHost::finishStart() {
    if (!mStarted) return false;
    if (mFinished) return mRunning;
    mFinished = true;
    if (mStarter.joinable()) mStarter.join();
    JniHelper::setJavaVMProvider(nullptr);
    if (!mVm) return false;
    JNI_OnLoad(mVm, nullptr);
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return false;
    if (jclass type = env->FindClass(kDesktopClass)) {
        mDesktopClass = static_cast<jclass>(env->NewGlobalRef(type));
        mRunQueuedEvents = env->GetStaticMethodID(type, "runQueuedEvents", "()V");
        env->DeleteLocalRef(type);
    }
    env->ExceptionClear();
    if (!mRunQueuedEvents) engine::logTagged(kLogTag, "DesktopSide.runQueuedEvents is missing; no callbacks arrive");
    mRunning = true;
    return mRunning;
}

void JavaHost::runQueuedEvents() {
    if (!mFinished || !mDesktopClass || !mRunQueuedEvents) return;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return;
    env->CallStaticVoidMethodA(mDesktopClass, mRunQueuedEvents, nullptr);
    if (env->ExceptionCheck() == JNI_TRUE) {
        env->ExceptionClear();
        engine::logTagged(kLogTag, "DesktopSide.runQueuedEvents threw a Java exception");
    }
}
