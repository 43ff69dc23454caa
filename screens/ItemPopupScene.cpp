// Layout: the panel is sized from the design area (640 x 960), not the window: at least 0.6 of
// the design width and 1.3 times the prompt, 0.3 of the design height, centred horizontally with
// its centre 0.8 of its height below the top of the window. Inside it, the prompt sits low, the
// two powerups side by side 1.5 icon widths apart (centre to centre) above it, and the ready
// button is centred on the panel's lower edge. Each powerup carries the owned badge on its upper
// left corner and a green glow behind it that fades in while it is marked.
//
// Closing: the pop-up closes once (the ready button, or the back key, while it takes touches);
// a second request during the shrink is ignored, so the scene below is never popped by mistake.
#include "screens/ItemPopupScene.h"

#include <algorithm>

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "foundation/StringUtils.h"
#include "pickups/PowerupManager.h"
#include "screens/Config.h"
#include "screens/StoreScene.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/NodeUtils.h"

namespace {

// Layout factors.
constexpr float kPanelMinWidth = 0.6f;     // of the design width
constexpr float kPanelPromptWidth = 1.3f;  // of the prompt's width
constexpr float kPanelHeight = 0.3f;       // of the design height
constexpr float kPanelY = 0.8f;            // of the panel height, below the window's top
constexpr float kPromptY = 0.2f;           // of the panel height
constexpr float kItemsAbovePrompt = 2.0f;  // prompt heights
constexpr float kItemSpacing = 1.5f;       // icon widths
constexpr float kGlowExtraWidth = 0.05f;   // of the button's height
constexpr float kGlowHeight = 1.05f;       // of the button's height
const engine::Vec2 kCentre(0.5f, 0.5f);

Powerup* powerup(int index) {
    return PowerupManager::getInstance()->getPowerup(index);
}

}  // namespace

engine::Scene* ItemPopupScene::scene() {
    return NodeUtils::sceneWith(create());
}

ItemPopupScene* ItemPopupScene::create() {
    return engine::createAutoreleased<ItemPopupScene>();
}

bool ItemPopupScene::init() {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    const engine::Size win = engine::Director::getInstance()->getWinSize();

    engine::LabelTTF* prompt = engine::LabelTTF::create(LanguageManager::text(kPromptKey), kFont, kPromptFontSize);
    const float promptWidth = prompt ? prompt->getContentSize().width : 0.0f;
    const float promptHeight = prompt ? prompt->getContentSize().height : 0.0f;
    const engine::Size panelSize(std::max(kPanelMinWidth * Config::kDesignWidth, kPanelPromptWidth * promptWidth),
                                 kPanelHeight * Config::kDesignHeight);

    mPanel = GUIFactory::getInstance()->createSprite(kPanelFrame);
    if (!mPanel) return false;
    mPanel->setContentSize(panelSize);
    mPanel->setAnchorPoint(kCentre);
    mPanel->setPosition(win.width * 0.5f, win.height - kPanelY * panelSize.height);
    mPanel->setScale(0.0f);
    addChild(mPanel);

    mMenu = engine::Menu::create();
    mMenu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mMenu->setPosition(engine::Vec2(0.0f, 0.0f));
    mPanel->addChild(mMenu, 0);

    const float promptY = kPromptY * panelSize.height;
    if (prompt) {
        prompt->setColor(kPromptColour);
        prompt->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        prompt->setPosition(panelSize.width * 0.5f, promptY);
        mPanel->addChild(prompt, kPromptZ);
    }

    engine::LabelTTF* readyLabel = engine::LabelTTF::create(LanguageManager::text(kReadyKey), kFont, kReadyFontSize);
    if (readyLabel) readyLabel->setColor(kReadyColour);
    mReadyButton = GUIFactory::getInstance()->createButton(kReadyButtonFrame, readyLabel, this,
                                                           engine::menuSelector(&ItemPopupScene::pressedReady),
                                                           engine::Size(0.0f, 0.0f));
    if (mReadyButton) {
        mReadyButton->setPosition(panelSize.width * 0.5f, 0.0f);
        mMenu->addChild(mReadyButton);
    }

    const Powerup* first = powerup(0);
    engine::Sprite* firstIcon = first ? engine::Sprite::createWithSpriteFrameName(first->getIconName()) : nullptr;
    const float iconWidth = firstIcon ? firstIcon->getContentSize().width : 0.0f;
    const float x0 = (panelSize.width - kItemSpacing * iconWidth) * 0.5f;
    const float y0 = promptY + kItemsAbovePrompt * promptHeight;
    for (int i = 0; i < kItemCount; ++i)
        addItemButton(i, engine::Vec2(x0 + static_cast<float>(i) * kItemSpacing * iconWidth, y0));
    return true;
}

void ItemPopupScene::addItemButton(int index, const engine::Vec2& position) {
    const Powerup* item = powerup(index);
    if (!item) return;
    FMButton* button = FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(item->getIconName()),
                                                      this, engine::menuSelector(&ItemPopupScene::pressedItem));
    if (!button) return;
    const engine::Size size = button->getContentSize();

    if (engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(kOwnedBadgeFrame)) {
        badge->setPosition(0.0f, size.height);
        if (engine::LabelTTF* count = engine::LabelTTF::create("", kFont, kCountFontSize)) {
            count->setAnchorPoint(kCentre);
            count->setPosition(badge->getContentSize().width * 0.5f, badge->getContentSize().height * 0.5f);
            badge->addChild(count, 0, kCountTag);
        }
        button->addChild(badge, 0, kOwnedBadgeTag);
    }
    if (engine::Scale9Sprite* glow = GUIFactory::getInstance()->createSprite(kGlowFrame)) {
        glow->setColor(kGlowColour);
        glow->setContentSize(engine::Size(size.width + kGlowExtraWidth * size.height, kGlowHeight * size.height));
        glow->setOpacity(0);
        glow->setAnchorPoint(kCentre);
        glow->setPosition(size.width * 0.5f, size.height * 0.5f);
        button->addChild(glow, kGlowZ, kGlowTag);
    }
    button->setPosition(position);
    mMenu->addChild(button, 0, kFirstItemTag + index);
}

void ItemPopupScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    mPanel->stopAllActions();
    mPanel->runAction(engine::EaseElasticOut::create(engine::ScaleTo::create(kGrowTime, 1.0f), kGrowElasticPeriod));
    if (!mLeaving) mMenu->setTouchEnabled(true);
    refreshItemCount();
}

void ItemPopupScene::refreshItemCount() {
    for (int i = 0; i < kItemCount; ++i) {
        FMButton* button = getItemButton(i);
        const Powerup* item = powerup(i);
        engine::Node* badge = button ? button->getChildByTag(kOwnedBadgeTag) : nullptr;
        auto* count = badge ? dynamic_cast<engine::LabelTTF*>(badge->getChildByTag(kCountTag)) : nullptr;
        if (count && item) count->setString(StringUtils::valueWithSeparator(item->getCount(), ',', 3));
    }
}

void ItemPopupScene::pressedItem(engine::Ref* sender) {
    auto* button = dynamic_cast<FMButton*>(sender);
    if (!button) return;
    const int index = button->getTag() - kFirstItemTag;
    const Powerup* item = powerup(index);
    if (!item || index < 0 || index >= kItemCount) return;
    if (item->getCount() < 1) {
        if (engine::Scene* store = StoreScene::sceneWithTab(StoreScene::TabType::Powerups))
            engine::Director::getInstance()->pushScene(store);
        return;
    }
    mSelected[index] = !mSelected[index];
    if (engine::Node* glow = button->getChildByTag(kGlowTag)) {
        glow->stopAllActions();
        glow->runAction(engine::FadeTo::create(kGlowFadeTime, mSelected[index] ? 255 : 0));
    }
}

void ItemPopupScene::pressedReady(engine::Ref*) {
    if (mLeaving) return;
    for (int i = 0; i < kItemCount; ++i) {
        Powerup* item = powerup(i);
        if (mSelected[i] && item && item->getCount() > 0) item->use();
    }
    leave();
}

void ItemPopupScene::keyBackClicked() {
    leave();
}

void ItemPopupScene::leave() {
    if (mLeaving) return;
    mLeaving = true;
    mMenu->setTouchEnabled(false);
    mPanel->stopAllActions();
    mPanel->runAction(engine::ScaleTo::create(kShrinkTime, 0.0f));
    stopAllActions();
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kShrinkTime),
                                 engine::CallFunc::create(this, engine::callFuncSelector(&ItemPopupScene::onEnd))));
}

void ItemPopupScene::onEnd() {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = dynamic_cast<engine::Scene*>(getParent());
    if (scene && director->getRunningScene() == scene) director->popScene();
}

FMButton* ItemPopupScene::getItemButton(int index) const {
    return dynamic_cast<FMButton*>(mMenu->getChildByTag(kFirstItemTag + index));
}
