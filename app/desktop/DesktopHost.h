#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/DesktopInput.h"
#include "app/desktop/HostOptions.h"
#include "app/desktop/InputScript.h"
#include "app/desktop/OutputFile.h"
#include "app/desktop/StartupMilestones.h"
#include "app/desktop/WindowSettings.h"
#include "engine/base/Types.h"

namespace engine {
class Application;
class GLViewSDL;
}  // namespace engine
class JavaHost;

/// Runs the game on the desktop, in a window or headless, as the options say.
class DesktopHost {
public:
    DesktopHost(HostOptions options, std::string argv0);
    ~DesktopHost();

    /// Runs until the frame limit, a quit, or the end of the game; returns the exit status
    /// (0 on success; failures print one line on standard error).
    int run();

private:
    bool setUpFolders();
    /// Starts the Java side's JVM in the background, unless --no-java; a missing jar is logged.
    void startJava();
    bool createStartSceneCheck();
    void seedRandom();
    int loop();
    /// Handles pending window events, applying the input they map to; true when the window was
    /// closed.
    bool pollWindowEvents();
    /// Applies one event, scripted or mapped from the window's input, to the frame about to run,
    /// and records it (--record); true for a quit.
    bool applyScriptEvent(const ScriptEvent& event);
    void onFocusLost();
    /// What input means now: in a run or in a menu, and where the window's positions land.
    InputContext inputContext() const;
    /// --record: opens the file and writes its head (the seed); false after reporting why not.
    bool startRecording();
    /// --record: ends the file with the quit that replays the session's length; false after
    /// reporting a write error.
    bool finishRecording(bool quitApplied);
    /// The remembered window (windowed runs without --window), and keeping it.
    void restoreWindowSettings();
    void rememberWindowSize();
    void toggleFullscreen();
    void keepWindowSettings();
    bool writeScreenshot(const std::string& file);
    bool writeState();
    int printSave();
    void shutDown();

    HostOptions mOptions;
    StartupMilestones mMilestones{mOptions.milestones};
    std::string mArgv0;
    std::vector<ScriptEvent> mScript;
    std::unique_ptr<engine::GLViewSDL> mView;
    std::unique_ptr<engine::Application> mApplication;
    std::unique_ptr<JavaHost> mJava;
    std::string mDataDir;
    long mFramesRun = 0;
    /// Set when a scripted event cannot be applied (a click without its button): the run ends
    /// with this line and a failure status.
    std::string mScriptError;
    DesktopInput mInput;
    /// The frame the events applied now belong to (counted from 1).
    long mFrame = 0;
    /// The seed the game runs with, when it is seeded.
    std::optional<long> mSeed;
    OutputLineFile mRecord;
    bool mQuitApplied = false;
    /// Whether window.ini is read and written: windowed runs without --window.
    bool mKeepWindow = false;
    WindowSettings mWindowSettings;
};
