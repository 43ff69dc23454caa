#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/HostOptions.h"
#include "app/desktop/InputScript.h"
#include "app/desktop/StartupMilestones.h"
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
    /// Handles pending window events; true when the window was closed.
    bool pollWindowEvents();
    /// Applies one scripted event; true for a quit.
    bool applyScriptEvent(const ScriptEvent& event);
    void onFocusLost();
    engine::Vec2 pixelToPoints(int x, int y) const;
    engine::Vec2 fingerToPoints(float x, float y) const;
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
    bool mMouseDown = false;
};
