#pragma once

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

/// The desktop's Java side: a JVM created through the invocation API (libjvm loaded at run time)
/// on the Java classes of blixo-java.jar, with the game's native methods registered, handed to
/// the bridge as the phone's library-load entry does, and with the game thread attached.
///
/// The JVM is created on a thread of its own while the logos show; the game's first call into
/// Java waits for it (the engine's JNI facility runs the wait), so start-up is not slower and
/// every run gives the same results. When the JVM or the jar cannot be found or the JVM does not
/// start, one line is logged and the game runs without the Java side: every lookup fails. A
/// process holds at most one JVM, which lives until the process ends.
class JavaHost {
public:
    /// What the JVM and the desktop's Java side start with.
    struct Settings {
        /// The jar of the Java side.
        std::string jarPath;
        /// The game's data folder, where the Java side keeps its score file.
        std::string dataDir;
        /// The game's leaderboard, whose best score the Java side reports at start.
        std::string leaderboardId;
        /// Development: points the offer wall reports once after it was connected (0: none).
        int offerPoints = 0;
        /// Further JVM options (tests).
        std::vector<std::string> jvmOptions;
    };

    /// The jar's file name, looked for beside the binary.
    static constexpr const char* kJarName = "blixo-java.jar";

    JavaHost() = default;
    /// Waits for a start still under way; the JVM itself stays.
    ~JavaHost();
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    /// The JVM library to load: from JAVA_HOME when it is set, else from the JDK's usual place,
    /// else beside the `java` found on PATH; empty when there is none.
    static std::string findJvmLibrary();

    /// Starts creating the JVM on its own thread and makes the game's first call into Java wait
    /// for it (finishStart). Call once, on the game thread.
    void start(Settings settings);
    /// Waits for the JVM; when it runs, hands it to the bridge (JNI_OnLoad) and attaches the
    /// calling thread. True when the Java side runs. Game thread; later calls answer at once.
    bool finishStart();
    /// Whether the Java side runs (waits for a start under way).
    bool isRunning() { return finishStart(); }
    /// Runs what the Java side posted for the game thread, once the JVM was handed over; never
    /// waits for it. Once per frame, on the game thread, before the frame.
    void runQueuedEvents();

private:
    /// The start thread's work: loads libjvm, creates (or finds) the VM, registers the native
    /// methods and starts the desktop's Java side. One log line on failure.
    void createVm();

    Settings mSettings;
    std::thread mStarter;
    bool mStarted = false;
    bool mFinished = false;
    /// Set by the start thread, read after it was joined.
    JavaVM* mVm = nullptr;
    bool mRunning = false;
    /// The desktop class and its per-frame method, for the game thread (a global reference).
    jclass mDesktopClass = nullptr;
    jmethodID mRunQueuedEvents = nullptr;
};
