#pragma once

namespace engine {

/// The application's entry points, called by the platform host. One instance per process.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// The live application, or null.
    static Application* getInstance();

    /// Called once the GL view exists: set up the director and run the first scene. Returns
    /// false when the application cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The application went to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// The application comes back to the foreground.
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
