// Transition scene. The director treats a transition specially when it switches to it: it
// neither exits nor cleans up the scene it replaces, and when it later switches from the
// transition to the incoming scene it does not enter that scene again (it is already running).
// So the transition runs the hooks of both scenes: entry hooks in onEnter, the end hooks in its
// own onExit once finished (the director calls it during that switch), or, if it is left before
// finishing, exits of both scenes instead. Touch dispatch is switched off in onEnter and back on
// in onExit, whichever way the transition ends.
#include "engine/transition/TransitionScene.h"

#include <algorithm>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"

namespace engine {

TransitionScene* TransitionScene::create(float duration, Scene* scene) {
    return createAutoreleasedWith<TransitionScene>(
        [&](TransitionScene& transition) { return transition.initWithDuration(duration, scene); });
}

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(float duration, Scene* scene) {
    if (!scene || !Scene::init()) return false;
    Scene* running = Director::getInstance()->getRunningScene();
    if (scene == running || scene->isRunning()) return false;
    mInScene = scene;
    mOutScene = running;
    mDuration = std::max(duration, 0.0f);
    mElapsed = 0.0f;
    mFinished = false;
    return true;
}

float TransitionScene::getProgress() const {
    if (mDuration <= 0.0f) return mFinished ? 1.0f : 0.0f;
    return std::clamp(mElapsed / mDuration, 0.0f, 1.0f);
}

bool TransitionScene::isOnDirectorStack(const Scene* scene) const {
    const std::vector<Scene*>& stack = Director::getInstance()->getSceneStack();
    return std::find(stack.begin(), stack.end(), scene) != stack.end();
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(false);
    if (!mFinished) {
        if (mOutScene && mOutScene->isRunning()) mOutScene->onExitTransitionDidStart();
        if (!mInScene->isRunning()) mInScene->onEnter();
    }
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (mFinished || Director::getInstance()->getRunningScene() != this) return;
    mElapsed += dt;
    if (mElapsed >= mDuration) finish();
}

void TransitionScene::finish() {
    if (mFinished) return;
    mFinished = true;
    mElapsed = std::max(mElapsed, mDuration);
    unscheduleUpdate();
    Director::getInstance()->replaceScene(mInScene.get());
}

void TransitionScene::onExit() {
    Scene::onExit();
    Director::getInstance()->getTouchDispatcher()->setDispatchEvents(true);
    if (mOutScene && mOutScene->isRunning()) mOutScene->onExit();
    if (mFinished) {
        if (mOutScene && !isOnDirectorStack(mOutScene.get())) mOutScene->cleanup();
        mInScene->onEnterTransitionDidFinish();
    } else if (mInScene->isRunning()) {
        mInScene->onExitTransitionDidStart();
        mInScene->onExit();
    }
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (mFinished || mCarriedCleanedUp) return;
    mCarriedCleanedUp = true;
    mInScene->cleanup();
    if (mOutScene && !isOnDirectorStack(mOutScene.get())) mOutScene->cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) {
    if (!isVisible()) return;
    drawScenes(renderer);
    Scene::visit(renderer, parentTransform, parentFlags);
}

void TransitionScene::drawScenes(Renderer& renderer) {
    if (mOutScene) mOutScene->visitAsRoot(renderer);
    mInScene->visitAsRoot(renderer);
}

}  // namespace engine
