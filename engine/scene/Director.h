#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class AccelerometerDispatcher;
class ActionManager;
class GLView;
class KeypadDispatcher;
class MenuFocus;
class Node;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

/// Runs the frame loop and keeps the scene stack.
///
/// One frame (`mainLoop`), in this order: compute dt (exactly the fixed step when one is set,
/// else the real time since the last frame); run the frame-start callbacks (the notification
/// centre delivers its queue there; they run also while paused); unless paused, run the
/// scheduler (actions, per-frame updates, timed selectors); switch to a pending next scene
/// (push, pop and replace take effect here; the menu focus is dropped before the old scene
/// exits); tick the menu focus; draw (the running scene, or, with draw-all-scenes on, the
/// stack from the highest scene that blocks drawing upwards), then the menu focus's highlight,
/// then the notification node above everything; drain the autorelease pool.
///
/// Scene stack: index 0 at the bottom, the running scene on top. A pushed scene covers the one
/// below, which exits (its actions and updates pause) but stays on the stack; popping removes
/// and cleans up the top scene and re-enters the one below (with its entry-after-transition
/// hook); replacing swaps the top scene; replacing all removes every scene below the top first.
class Director {
public:
    /// The director, created on first use.
    static Director* getInstance();
    /// The director if it exists, else null (for code that runs during shutdown).
    static Director* peekInstance();
    /// Ends every scene and destroys the director and its services.
    static void destroyInstance();

    /// The frame loop's services, owned by the director and alive as long as it is.
    Scheduler* getScheduler() const { return mScheduler.get(); }
    ActionManager* getActionManager() const { return mActionManager.get(); }
    TouchDispatcher* getTouchDispatcher() const { return mTouchDispatcher.get(); }
    KeypadDispatcher* getKeypadDispatcher() const { return mKeypadDispatcher.get(); }
    AccelerometerDispatcher* getAccelerometerDispatcher() const { return mAccelerometerDispatcher.get(); }
    /// The keyboard and gamepad focus over the running scene's buttons; every scene switch
    /// drops it, each frame ticks it after the scene switch, and its highlight is drawn above
    /// the scenes, below the notification node.
    MenuFocus* getMenuFocus() const { return mMenuFocus.get(); }
    Renderer* getRenderer() const { return mRenderer.get(); }

    /// The drawing surface (not owned). Setting it prepares the renderer's GL objects.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return mView; }

    /// The design area in points (the whole frame's size in pixels when no design resolution
    /// is set).
    Size getWinSize() const;
    /// The window size in pixels.
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return Vec2(); }
    /// Texture pixels per point (1 for "-hd" assets, 0.5 for standard ones).
    float getContentScaleFactor() const { return mContentScaleFactor; }
    void setContentScaleFactor(float scale) { mContentScaleFactor = scale; }

    /// Seconds between frames.
    void setAnimationInterval(double seconds) { mAnimationInterval = seconds; }
    double getAnimationInterval() const { return mAnimationInterval; }
    /// Frame animation on or off (the host stops calling mainLoop's drawing while stopped).
    void startAnimation();
    void stopAnimation() { mAnimating = false; }
    bool isAnimating() const { return mAnimating; }
    /// Accepted for the platform code; the engine draws no statistics.
    void setDisplayStats(bool) {}
    /// Switches the GL depth test (off by default: drawing order decides).
    void setDepthTest(bool on);

    /// With a positive step, every frame advances exactly `seconds`; 0 uses the real clock.
    void setFixedDeltaTime(float seconds) { mFixedDeltaTime = seconds; }
    float getFixedDeltaTime() const { return mFixedDeltaTime; }
    /// The dt of the current frame.
    float getDeltaTime() const { return mDeltaTime; }
    /// Frames run since the director started.
    std::uint64_t getTotalFrames() const { return mTotalFrames; }

    /// Pauses the scheduler (frames still draw and deliver queued notifications).
    void pause() { mPaused = true; }
    /// Lets the scheduler run again from the next frame, with no jump in dt.
    void resume();
    bool isPaused() const { return mPaused; }

    /// Starts with `scene` (the first scene), or puts `scene` over the running one, which stays
    /// below it; both take effect at the frame's scene switch.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    /// Pops the top scene; popping the last one ends the director.
    void popScene();
    /// Replaces the running scene with `scene` at the frame's scene switch.
    void replaceScene(Scene* scene);
    /// Removes every scene below the top (each still running one exits), cleans them up and
    /// releases them bottom first, then replaces the top one with `scene`.
    void replaceAllWithScene(Scene* scene);
    Scene* getRunningScene() const { return mRunningScene; }
    /// The scene that becomes the running one at the next switch, or null.
    Scene* getNextScene() const { return mNextScene; }
    /// The stack, bottom first.
    const std::vector<Scene*>& getSceneStack() const { return mScenes; }
    /// True while new touches and back keys go to nobody (the dispatchers ask): a scene switch is
    /// pending, so the running scene has asked to go, or holdInputForThisFrame() was called in
    /// this frame. The taps that a slow frame delivers together thus open or close one screen.
    bool isInputHeld() const { return mNextScene != nullptr || mInputHeld; }
    /// Holds new input until the end of the current frame: for a screen that will come up at the
    /// scheduler's next run (a message box waiting to be pushed).
    void holdInputForThisFrame() { mInputHeld = true; }

    /// Draw every scene of the stack (from the highest blocking one upwards) instead of only
    /// the running one.
    bool getDrawAllScenes() const { return mDrawAllScenes; }
    void setDrawAllScenes(bool drawAll) { mDrawAllScenes = drawAll; }
    /// Index of the lowest scene drawn when drawing all scenes: the highest index from n-1
    /// down to 1 whose scene blocks drawing, else 0.
    static std::size_t firstDrawnSceneIndex(const std::vector<Scene*>& stack);
    /// The scenes the next frame draws, bottom first.
    std::vector<Scene*> scenesToDraw() const;
    /// The same into `scenes` (emptied first).
    void scenesToDraw(std::vector<Scene*>& scenes) const;

    /// A node drawn above all scenes (retained; null for none). It is entered and exited with
    /// the director.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return mNotificationNode; }

    /// Adds a callback run at the start of every frame, before the scheduler; returns its id.
    int addFrameStartCallback(std::function<void()> callback);
    void removeFrameStartCallback(int id);

    /// Runs one frame (see the class comment).
    void mainLoop();
    /// Runs the draw step only (used by mainLoop; also for screenshots outside the loop).
    void drawScene();
    /// True after the last scene was popped or end() was called.
    bool isEndRequested() const { return mEndRequested; }
    /// Ends every scene (exit, cleanup) and empties the stack.
    void end();

    /// Background colour of the frame, in [0, 1].
    void setClearColor(const Color4F& color) { mClearColor = color; }

private:
    Director();
    ~Director();
    void setNextScene();
    void calculateDeltaTime();

    std::unique_ptr<Scheduler> mScheduler;
    std::unique_ptr<ActionManager> mActionManager;
    std::unique_ptr<TouchDispatcher> mTouchDispatcher;
    std::unique_ptr<KeypadDispatcher> mKeypadDispatcher;
    std::unique_ptr<AccelerometerDispatcher> mAccelerometerDispatcher;
    std::unique_ptr<MenuFocus> mMenuFocus;
    std::unique_ptr<Renderer> mRenderer;
    GLView* mView = nullptr;

    std::vector<Scene*> mScenes;
    Scene* mRunningScene = nullptr;
    Scene* mNextScene = nullptr;
    bool mSendCleanupToScene = false;
    bool mDrawAllScenes = false;
    Node* mNotificationNode = nullptr;

    std::vector<std::pair<int, std::function<void()>>> mFrameStartCallbacks;
    /// The frame's copies of the callbacks and of the scenes to draw, kept to spare allocating
    /// them every frame.
    std::vector<std::pair<int, std::function<void()>>> mRunningCallbacks;
    std::vector<Scene*> mDrawnScenes;
    int mNextCallbackId = 1;

    float mContentScaleFactor = 1.0f;
    double mAnimationInterval = 1.0 / 60.0;
    float mFixedDeltaTime = 0.0f;
    float mDeltaTime = 0.0f;
    std::uint64_t mTotalFrames = 0;
    std::chrono::steady_clock::time_point mLastFrame;
    bool mHasLastFrame = false;
    bool mPaused = false;
    bool mAnimating = false;
    bool mEndRequested = false;
    bool mInputHeld = false;
    Color4F mClearColor{0.0f, 0.0f, 0.0f, 1.0f};
};

}  // namespace engine
