#include "screens/AppDelegate.h"

#include <memory>

#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/GameAssets.h"
#include "screens/Config.h"
#include "screens/GameScreens.h"
#include "screens/InitScene.h"

AppDelegate::AppDelegate(SceneFactory firstScene) : mFirstScene(std::move(firstScene)) {
    if (!mFirstScene) mFirstScene = [] { return InitScene::scene(); };
}

AppDelegate::~AppDelegate() {
    GameAssets::forgetDefinition();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    engine::GLView* view = director->getOpenGLView();
    if (!view) return false;

    director->setDrawAllScenes(true);
    director->setOpenGLView(view);

    const engine::Size frame = view->getFrameSize();
    if (frame.width <= 0.0f || frame.height <= 0.0f) return false;
    const int designHeight = static_cast<int>(frame.height / frame.width * Config::kDesignWidth);
    view->setDesignResolutionSize(Config::kDesignWidth, static_cast<float>(designHeight),
                                  engine::ResolutionPolicy::ShowAll);

    GameAssets::chooseDefinition(view);
    director->setContentScaleFactor(Config::getInstance()->useHD() ? kHighDefinitionScale : kStandardScale);
    director->setDisplayStats(false);
    director->setAnimationInterval(kAnimationInterval);
    director->setDepthTest(false);

    RunScreens::install(std::make_unique<GameScreens>());
    engine::Scene* scene = mFirstScene();
    if (!scene) return false;
    director->runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}
