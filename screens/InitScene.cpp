// Timeline from the moment the screen is built: the white background fades in over 0.25 s;
// the logos (both in one colour-and-opacity container, so one fade covers them) wait 0.25 s,
// fade in over 0.25 s and stay 3 s; then start() runs. Only the search paths, the sheets and
// the sound catalogue are loaded before the logos are shown; the services start in start(),
// so the "logo" sound plays before the saved mute switches are read.
//
// The next screen, the main menu, is created only in start(), after the services exist.
#include "screens/InitScene.h"

#include "audio/AudioManager.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/transition/TransitionFade.h"
#include "foundation/GameAssets.h"
#include "screens/Config.h"
#include "screens/MainMenuScene.h"
#include "ui/NodeUtils.h"
#include "ui/RGBANode.h"

namespace {

constexpr std::uint8_t kTransparent = 0;
constexpr std::uint8_t kOpaque = 255;
const engine::Color4B kBackgroundColor(255, 255, 255, kTransparent);

engine::Scene* createNextScene() {
    return MainMenuScene::scene();
}

}  // namespace

engine::Scene* InitScene::scene() {
    return NodeUtils::sceneWith(InitScene::create());
}

InitScene* InitScene::create() {
    return engine::createAutoreleased<InitScene>();
}

bool InitScene::init() {
    if (!engine::Layer::init()) return false;
    Config* config = Config::getInstance();
    config->initPaths();
    AudioManager* audio = AudioManager::getInstance();
    audio->loadSoundsFrom(GameAssets::kSoundCatalogue);
    audio->playSFX(kLogoSound);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    RGBANode* logos = RGBANode::node();
    logos->setPosition(engine::Vec2(0.0f, 0.0f));
    logos->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(logos);

    engine::LayerColor* background = engine::LayerColor::create(kBackgroundColor);
    addChild(background, kBackgroundZ);

    if (engine::Sprite* splash = engine::Sprite::create(config->convertFilename(kSplashImage))) {
        splash->setPosition(engine::Vec2(window.width / 2.0f, window.height / 2.0f));
        logos->addChild(splash);
    }
    if (engine::Sprite* credit = engine::Sprite::create(config->convertFilename(kCreditImage))) {
        credit->setAnchorPoint(engine::Vec2(kCreditAnchorX, kCreditAnchorY));
        credit->setPosition(engine::Vec2(window.width, 0.0f));
        logos->addChild(credit);
    }
    logos->setOpacity(kTransparent);

    background->runAction(engine::FadeTo::create(kBackgroundFadeTime, kOpaque));
    logos->runAction(engine::Sequence::create(
        engine::DelayTime::create(kLogosDelay), engine::FadeTo::create(kLogosFadeTime, kOpaque),
        engine::DelayTime::create(kLogosShowTime),
        engine::CallFunc::create(this, engine::callFuncSelector(&InitScene::start))));
    return true;
}

void InitScene::start() {
    Config::getInstance()->init();
    engine::Scene* next = createNextScene();
    if (!next) return;
    if (engine::Scene* transition = engine::TransitionFade::create(kTransitionTime, next, engine::Color3B::white()))
        engine::Director::getInstance()->replaceScene(transition);
}
