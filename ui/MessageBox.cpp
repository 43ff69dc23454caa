// Layout, in the container's space (its origin is the window centre): the panel is 0.9 x 0.6 of
// the window's smaller side, centred; the title sits 0.43 of the panel height above the centre
// over a yellow backing 20 points wider and 1.3 times higher than it; the text is set in 0.95 x
// 0.25 of the panel, 0.05 of its height above the centre, narrowed or moved for an icon on one
// of its sides; the button row is centred 0.45 of the panel height below the centre, with a gap
// of a tenth of the widest button between neighbours.
//
// Pop-in: the container grows from 0 with an elastic ease (0.5 s) while the shade fades to half
// black (0.25 s); the buttons take touches only after 0.5 s, so a tap meant for the screen below
// cannot hit the box while it appears. Closing: touches off, the container shrinks and the shade
// fades (0.125 s), then the box's scene is popped. A pop asked for while another scene is above
// the box (a box opened by this box's callback) waits until the box is running again.
//
// The push happens at the next run of the scheduler (in the same frame when the box is shown
// from input, before the frame's scene switch) and only once the director is not between scenes
// (no switch pending, no transition running): a box asked for by a screen that is still being
// built, or just before a switch (the stack replaced by a new main menu), comes up above the new
// screen instead of being replaced with the old one. Until then its scene is kept in a list of
// waiting scenes, so nothing is lost or leaked when the game ends first.
#include "ui/MessageBox.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseElastic.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Scheduler.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/NodeUtils.h"

namespace {

const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Color4B kShadeColor(0, 0, 0, 0);
const engine::Color3B kTitleBackColor(255, 255, 0);
const engine::Color3B kTextColor = engine::Color3B::white();
const engine::Color3B kTextShadowColor = engine::Color3B::black();
const engine::Color3B kTitleColor = engine::Color3B::black();

/// Scenes of boxes waiting for the director to finish a switch (each retained once). The list
/// is never destroyed, so boxes still waiting when the process ends stay reachable.
std::vector<engine::Scene*>& waitingScenes() {
    static auto* scenes = new std::vector<engine::Scene*>();
    return *scenes;
}

}  // namespace

MessageBox* MessageBox::messageBoxWithText(const std::string& title, const std::string& text, engine::Node* icon,
                                           int side, float margin) {
    return engine::createAutoreleasedWith<MessageBox>(
        [&](MessageBox& box) { return box.initWithText(title, text, icon, side, margin); });
}

MessageBox* MessageBox::messageBoxWithText(engine::Node* titleNode, const std::string& text, engine::Node* icon,
                                           int side, float margin) {
    return engine::createAutoreleasedWith<MessageBox>(
        [&](MessageBox& box) { return box.initWithText(titleNode, text, icon, side, margin); });
}

MessageBox::~MessageBox() {
    if (mWaitingToPush)
        if (engine::Director* director = engine::Director::peekInstance())
            director->getScheduler()->unscheduleSelector(engine::scheduleSelector(&MessageBox::pushWhenSettled), this);
}

bool MessageBox::initWithText(const std::string& title, const std::string& text, engine::Node* icon, int side,
                              float margin) {
    mTitle = title;
    engine::LabelTTF* titleLabel = nullptr;
    if (!title.empty()) {
        titleLabel = engine::LabelTTF::create(title, kFontName, kTitleFontSize);
        if (titleLabel) titleLabel->setColor(kTitleColor);
    }
    return initWithText(titleLabel, text, icon, side, margin);
}

bool MessageBox::initWithText(engine::Node* titleNode, const std::string& text, engine::Node* icon, int side,
                              float margin) {
    if (!engine::Layer::init()) return false;
    mText = text;
    mBackButtonIndex = 0;

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float shorter = std::min(window.width, window.height);
    const engine::Size panelSize(kPanelWidthShare * shorter, kPanelHeightShare * shorter);

    mShade = engine::LayerColor::create(kShadeColor);
    addChild(mShade, kShadeZ);

    mContainer = engine::Node::create();
    mContainer->setPosition(window.width / 2.0f, window.height / 2.0f);
    mContainer->setAnchorPoint(kCentre);
    addChild(mContainer, kContainerZ);

    engine::Vec2 panelPosition;
    if (engine::Scale9Sprite* panel = GUIFactory::getInstance()->createSprite(kPanelFrame)) {
        panel->setContentSize(panelSize);
        panel->setAnchorPoint(kCentre);
        panel->setPosition(0.0f, 0.0f);
        mContainer->addChild(panel, kPanelZ);
        panelPosition = panel->getPosition();
    }

    if (titleNode) {
        titleNode->setPosition(panelPosition.x, panelPosition.y + kTitleRaise * panelSize.height);
        mContainer->addChild(titleNode, kTitleZ);
        const engine::Size titleSize = titleNode->getContentSize();
        if (engine::Scale9Sprite* back = GUIFactory::getInstance()->createSprite(kTitleBackFrame)) {
            back->setColor(kTitleBackColor);
            back->setContentSize(
                engine::Size(titleSize.width + kTitleBackExtraWidth, titleSize.height * kTitleBackHeightFactor));
            back->setAnchorPoint(kCentre);
            back->setPosition(titleSize.width / 2.0f, titleSize.height / 2.0f);
            titleNode->addChild(back, kTitleBackZ);
        }
    }

    engine::Size textSize(kTextWidthShare * panelSize.width, kTextHeightShare * panelSize.height);
    engine::Vec2 textCentre(panelPosition.x, panelPosition.y + kTextRaise * panelSize.height);
    if (icon) {
        const engine::Size iconSize = NodeUtils::drawnSize(icon);
        switch (side) {
            case kSideLeft:
                textSize.width -= 2.0f * margin + iconSize.width;
                textCentre.x += iconSize.width / 2.0f + margin;
                icon->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
                icon->setPosition(textCentre.x - textSize.width / 2.0f - margin, textCentre.y);
                break;
            case kSideRight:
                textSize.width -= 2.0f * margin + iconSize.width;
                textCentre.x -= iconSize.width / 2.0f + margin;
                icon->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
                icon->setPosition(textCentre.x + textSize.width / 2.0f + margin, textCentre.y);
                break;
            case kSideAbove:
                textSize.height -= iconSize.height - 2.0f * margin;
                textCentre.y -= iconSize.height / 2.0f + margin;
                icon->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
                icon->setPosition(textCentre.x, textCentre.y + textSize.height / 2.0f + margin);
                break;
            case kSideBelow:
                textCentre.y += kBelowTextRaise * iconSize.height;
                icon->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
                icon->setPosition(textCentre.x, textCentre.y - kBelowIconDrop * textSize.height + margin);
                break;
            default:
                break;
        }
        mContainer->addChild(icon, kIconZ);
    }

    NodeUtils::createTTFLabelWithShadow(mText, kFontName, kTextFontSize, textSize, engine::TextAlignment::Center,
                                        textCentre.x, textCentre.y, mContainer, kTextColor, kTextShadowColor, kTextZ);

    mMenu = engine::Menu::create();
    mMenu->setPosition(0.0f, 0.0f);
    mMenu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    mContainer->addChild(mMenu, kMenuZ);

    mButtonRowPosition = engine::Vec2(panelPosition.x, panelPosition.y - kButtonRowDrop * panelSize.height);
    setKeypadEnabled(true);
    return true;
}

engine::MenuItem* MessageBox::addButton(engine::MenuItem* item, engine::Ref* target, engine::SEL_MenuHandler selector,
                                        int tag) {
    if (!item) return nullptr;
    mMenu->addChild(item, 0, static_cast<int>(mButtons.size()));
    item->setTarget(this, engine::menuSelector(&MessageBox::buttonPressed));
    ButtonInfo info;
    info.item = item;
    info.target = target;
    info.selector = selector;
    info.tag = tag;
    mButtons.push_back(info);
    return item;
}

engine::MenuItem* MessageBox::addButton(const std::string& text, engine::Ref* target, engine::SEL_MenuHandler selector,
                                        int tag, float fontSize, const std::string& fontName) {
    engine::LabelTTF* caption = engine::LabelTTF::create(text, fontName, fontSize);
    if (caption) caption->setTag(tag);
    return addButton(GUIFactory::getInstance()->createButton(kButtonFrame, caption, nullptr, nullptr, engine::Size()),
                     target, selector, tag);
}

void MessageBox::show() {
    if (mShown) return;
    mShown = true;

    float widths = 0.0f, widest = 0.0f;
    for (const ButtonInfo& button : mButtons) {
        const float width = button.item->getContentSize().width;
        widths += width;
        widest = std::max(widest, width);
    }
    const float gap = kButtonGapShare * widest;
    const float gaps = mButtons.empty() ? 0.0f : gap * static_cast<float>(mButtons.size() - 1);
    float left = mButtonRowPosition.x - (widths + gaps) / 2.0f;
    for (const ButtonInfo& button : mButtons) {
        engine::MenuItem* item = button.item.get();
        const float width = item->getContentSize().width;
        item->setPosition(left + width * item->getAnchorPoint().x, mButtonRowPosition.y);
        left += width + gap;
    }

    stopAllActions();
    mContainer->stopAllActions();
    mShade->stopAllActions();
    disableTouches();
    mContainer->setScale(0.0f);
    mContainer->runAction(
        engine::EaseElasticOut::create(engine::ScaleTo::create(kShowScaleTime, 1.0f), kElasticPeriod));
    mShade->setOpacity(0);
    mShade->runAction(engine::FadeTo::create(kShadeFadeTime, kShadeOpacity));
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kTouchDelay),
                                 engine::CallFunc::create(this, engine::callFuncSelector(&MessageBox::enableTouches))));

    mScene = engine::Scene::create();
    mScene->addChild(this);
    mScene->retain();
    waitingScenes().push_back(mScene);
    mWaitingToPush = true;
    // The screen below takes no further tap or back key of this frame: a double tap shows one box.
    engine::Director::getInstance()->holdInputForThisFrame();
    engine::Director::getInstance()->getScheduler()->scheduleSelector(
        engine::scheduleSelector(&MessageBox::pushWhenSettled), this, 0.0f, false);
}

bool MessageBox::directorIsSettled() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* running = director->getRunningScene();
    return !director->getNextScene() && !(running && running->isTransition());
}

void MessageBox::pushWhenSettled(float) {
    if (!directorIsSettled()) return;
    pushBoxScene();
}

void MessageBox::pushBoxScene() {
    engine::Director::getInstance()->getScheduler()->unscheduleSelector(
        engine::scheduleSelector(&MessageBox::pushWhenSettled), this);
    mWaitingToPush = false;
    std::vector<engine::Scene*>& waiting = waitingScenes();
    waiting.erase(std::remove(waiting.begin(), waiting.end(), mScene), waiting.end());
    engine::Director::getInstance()->pushScene(mScene);
    mScene->release();
}

void MessageBox::dismiss() {
    stopAllActions();
    mContainer->stopAllActions();
    mShade->stopAllActions();
    disableTouches();
    mContainer->runAction(engine::ScaleTo::create(kDismissTime, 0.0f));
    mShade->runAction(engine::FadeTo::create(kDismissTime, 0));
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kDismissTime),
                                 engine::CallFunc::create(this, engine::callFuncSelector(&MessageBox::removeScene))));
}

void MessageBox::enableTouches() {
    mMenu->setTouchEnabled(true);
}

void MessageBox::disableTouches() {
    mMenu->setTouchEnabled(false);
}

bool MessageBox::acceptsTouches() const {
    return mMenu->isTouchEnabled();
}

void MessageBox::removeScene() {
    engine::Director* director = engine::Director::getInstance();
    if (!mScene || director->getRunningScene() != mScene || director->getNextScene()) {
        mPopWanted = true;
        return;
    }
    mPopWanted = false;
    director->popScene();
}

void MessageBox::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    if (mPopWanted) removeScene();
}

void MessageBox::buttonPressed(engine::Ref* sender) {
    auto* item = dynamic_cast<engine::MenuItem*>(sender);
    const auto found = std::find_if(mButtons.begin(), mButtons.end(),
                                    [item](const ButtonInfo& button) { return item && button.item == item; });
    if (found == mButtons.end()) return;
    // The callback may drop the last other reference to the box (or to its target).
    engine::RefPtr<MessageBox> keepBox(this);
    const ButtonInfo button = *found;
    item->setTag(button.tag);
    if (button.target && button.selector) (button.target.get()->*button.selector)(item);
    dismiss();
}

void MessageBox::keyBackClicked() {
    engine::Layer::keyBackClicked();
    if (!acceptsTouches()) return;
    if (mBackButtonIndex < 0 || mBackButtonIndex >= static_cast<int>(mButtons.size())) return;
    buttonPressed(mButtons[static_cast<std::size_t>(mBackButtonIndex)].item.get());
}
