// The frame loop and the scene stack.
//
// The stack and the running scene hold separate references: a scene pushed and popped again
// before the frame's switch is released without ever entering, and the running scene stays
// alive until the switch has exited and cleaned it up.
#include "engine/scene/Director.h"

#include <GLES2/gl2.h>

#include <algorithm>

#include "engine/actions/ActionManager.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"
#include "engine/input/InputDispatchers.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/menu/MenuFocus.h"
#include "engine/platform/GLView.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* gInstance = nullptr;

/// Design size used while no view exists (tests of logic that need no drawing).
constexpr Size kSizeWithoutView(640.0f, 960.0f);
/// The longest step a frame of the real clock may take, seconds.
constexpr float kMaxDeltaTime = 0.25f;
}  // namespace

Director* Director::getInstance() {
    if (!gInstance) gInstance = new Director();
    return gInstance;
}

Director* Director::peekInstance() {
    return gInstance;
}

void Director::destroyInstance() {
    if (!gInstance) return;
    gInstance->end();
    AutoreleasePool::getInstance().clear();
    Director* director = gInstance;
    delete director;
    gInstance = nullptr;
}

Director::Director()
    : mScheduler(std::make_unique<Scheduler>()),
      mActionManager(std::make_unique<ActionManager>()),
      mTouchDispatcher(std::make_unique<TouchDispatcher>()),
      mKeypadDispatcher(std::make_unique<KeypadDispatcher>()),
      mAccelerometerDispatcher(std::make_unique<AccelerometerDispatcher>()),
      mMenuFocus(std::make_unique<MenuFocus>()),
      mRenderer(std::make_unique<Renderer>()) {
    mScheduler->setActionManager(mActionManager.get());
}

Director::~Director() {
    mMenuFocus->clear();
    // Nodes that still die here look the director up; keep it reachable until the end.
    if (mNotificationNode) {
        mNotificationNode->release();
        mNotificationNode = nullptr;
    }
    mActionManager->removeAllActions();
    mScheduler->unscheduleAll();
    AutoreleasePool::getInstance().clear();
}

void Director::setOpenGLView(GLView* view) {
    mView = view;
    mRenderer->setView(view);
    if (view && view->isOpenGLReady()) {
        view->makeCurrent();
        if (!mRenderer->initGL()) mRenderer->releaseGL();
    }
}

Size Director::getWinSize() const {
    if (!mView) return kSizeWithoutView;
    const Size& design = mView->getDesignResolutionSize();
    if (design.width > 0.0f && design.height > 0.0f) return design;
    return mView->getFrameSize();
}

Size Director::getWinSizeInPixels() const {
    return mView ? mView->getFrameSize() : getWinSize();
}

void Director::startAnimation() {
    mAnimating = true;
    mHasLastFrame = false;
}

void Director::setDepthTest(bool on) {
    if (!mRenderer->isGLReady()) return;
    if (on)
        glEnable(GL_DEPTH_TEST);
    else
        glDisable(GL_DEPTH_TEST);
}

void Director::resume() {
    mPaused = false;
    mHasLastFrame = false;  // no jump in dt after a pause
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    pushScene(scene);
    startAnimation();
}

void Director::pushScene(Scene* scene) {
    if (!scene) return;
    mEndRequested = false;
    mSendCleanupToScene = false;
    scene->retain();
    mScenes.push_back(scene);
    mNextScene = scene;
}

void Director::popScene() {
    if (mScenes.empty()) return;
    Scene* top = mScenes.back();
    mScenes.pop_back();
    top->release();  // the stack's reference; the running one is dropped at the switch
    if (mScenes.empty()) {
        mNextScene = nullptr;
        mEndRequested = true;
        return;
    }
    mSendCleanupToScene = true;
    mNextScene = mScenes.back();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (mScenes.empty()) {
        runWithScene(scene);
        return;
    }
    scene->retain();
    mScenes.back()->release();
    mScenes.back() = scene;
    mSendCleanupToScene = true;
    mNextScene = scene;
}

void Director::replaceAllWithScene(Scene* scene) {
    if (!scene) return;
    while (mScenes.size() > 1) {
        Scene* bottom = mScenes.front();
        mScenes.erase(mScenes.begin());
        if (bottom->isRunning()) {
            bottom->onExitTransitionDidStart();
            bottom->onExit();
        }
        bottom->cleanup();
        bottom->release();
    }
    replaceScene(scene);
}

void Director::setNextScene() {
    Scene* next = mNextScene;
    mNextScene = nullptr;
    if (next == mRunningScene) return;

    Scene* old = mRunningScene;
    // While the old scene still runs: a press held by the focus lets go as a cancelled touch.
    mMenuFocus->sceneWillChange();
    if (old && !next->isTransition()) {
        // A transition exits the scene it replaces itself, when it has finished.
        if (old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (mSendCleanupToScene) old->cleanup();
    }
    next->retain();
    mRunningScene = next;
    if (old) old->release();
    mSendCleanupToScene = false;
    // A scene that a transition carried in is already running.
    if (!next->isRunning()) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
}

std::size_t Director::firstDrawnSceneIndex(const std::vector<Scene*>& stack) {
    for (std::size_t i = stack.size(); i-- > 1;)
        if (stack[i]->getBlockDrawing()) return i;
    return 0;
}

std::vector<Scene*> Director::scenesToDraw() const {
    std::vector<Scene*> scenes;
    scenesToDraw(scenes);
    return scenes;
}

void Director::scenesToDraw(std::vector<Scene*>& scenes) const {
    scenes.clear();
    if (!mDrawAllScenes || mScenes.empty()) {
        if (mRunningScene) scenes.push_back(mRunningScene);
        return;
    }
    scenes.assign(mScenes.begin() + static_cast<std::ptrdiff_t>(firstDrawnSceneIndex(mScenes)), mScenes.end());
    // While a switch is pending the running scene may not be on top of the stack yet.
    if (mRunningScene && std::find(scenes.begin(), scenes.end(), mRunningScene) == scenes.end())
        scenes.push_back(mRunningScene);
}

void Director::setNotificationNode(Node* node) {
    if (node == mNotificationNode) return;
    if (node) node->retain();
    if (mNotificationNode) {
        if (mNotificationNode->isRunning()) mNotificationNode->onExit();
        mNotificationNode->cleanup();
        mNotificationNode->release();
    }
    mNotificationNode = node;
    if (node && !node->isRunning()) {
        node->onEnter();
        node->onEnterTransitionDidFinish();
    }
}

int Director::addFrameStartCallback(std::function<void()> callback) {
    const int id = mNextCallbackId++;
    mFrameStartCallbacks.emplace_back(id, std::move(callback));
    return id;
}

void Director::removeFrameStartCallback(int id) {
    mFrameStartCallbacks.erase(std::remove_if(mFrameStartCallbacks.begin(), mFrameStartCallbacks.end(),
                                              [id](const auto& entry) { return entry.first == id; }),
                               mFrameStartCallbacks.end());
}

void Director::calculateDeltaTime() {
    if (mFixedDeltaTime > 0.0f) {
        mDeltaTime = mFixedDeltaTime;
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (!mHasLastFrame) {
        mDeltaTime = static_cast<float>(mAnimationInterval);
    } else {
        mDeltaTime = std::chrono::duration<float>(now - mLastFrame).count();
        // A debugger stop or a long load must not throw the game a huge step.
        mDeltaTime = std::clamp(mDeltaTime, 0.0f, kMaxDeltaTime);
    }
    mLastFrame = now;
    mHasLastFrame = true;
}

void Director::mainLoop() {
    calculateDeltaTime();

    // Callbacks may add or remove callbacks: run a copy.
    if (!mFrameStartCallbacks.empty()) {
        mRunningCallbacks = mFrameStartCallbacks;
        for (const auto& entry : mRunningCallbacks) entry.second();
        mRunningCallbacks.clear();
    }

    if (!mPaused) mScheduler->update(mDeltaTime);

    if (mNextScene) setNextScene();
    if (mEndRequested && !mScenes.empty()) mEndRequested = false;
    if (mEndRequested && mRunningScene) end();
    mMenuFocus->update(mDeltaTime);

    drawScene();
    AutoreleasePool::getInstance().clear();
    mInputHeld = false;
    ++mTotalFrames;
}

void Director::drawScene() {
    Renderer& renderer = *mRenderer;
    const bool raster = renderer.isRasterizing() && mView;
    renderer.beginFrame(getWinSize());
    if (raster) {
        // Clear the whole frame (the bars beside a letterboxed design area too), then draw
        // inside the design area's viewport.
        if (mView->isScissorEnabled()) mView->disableScissor();
        glViewport(0, 0, static_cast<GLsizei>(mView->getFrameSize().width),
                   static_cast<GLsizei>(mView->getFrameSize().height));
        renderer.clear(mClearColor.r, mClearColor.g, mClearColor.b, mClearColor.a);
        mView->applyViewPort();
    }
    scenesToDraw(mDrawnScenes);
    for (Scene* scene : mDrawnScenes) scene->visitAsRoot(renderer);
    mMenuFocus->draw(renderer);
    if (mNotificationNode) mNotificationNode->visitAsRoot(renderer);
    renderer.endFrame();
}

void Director::end() {
    mEndRequested = true;
    mNextScene = nullptr;
    mMenuFocus->sceneWillChange();
    if (mRunningScene) {
        if (mRunningScene->isRunning()) {
            mRunningScene->onExitTransitionDidStart();
            mRunningScene->onExit();
        }
        mRunningScene->cleanup();
    }
    for (Scene* scene : mScenes) {
        if (scene != mRunningScene) scene->cleanup();  // the running one was cleaned up above
        scene->release();
    }
    mScenes.clear();
    if (mRunningScene) {
        mRunningScene->release();
        mRunningScene = nullptr;
    }
    if (mNotificationNode) {
        if (mNotificationNode->isRunning()) mNotificationNode->onExit();
        mNotificationNode->cleanup();
        mNotificationNode->release();
        mNotificationNode = nullptr;
    }
    mAnimating = false;
}

}  // namespace engine
