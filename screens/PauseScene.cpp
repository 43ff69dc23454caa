// Layout, W x H the window: resume at (W/2, 0.6 H), home and options on either side of it a
// little lower; the title waits just above the window and slides down to 0.72 H, the missions
// wait just below it and slide up until their top is at 0.4 H. Leaving undoes it all in 0.125 s
// and then pops the screen (resume) or goes home.
//
// Home: the question box is pushed above this screen. Its home button posts the notification
// and starts this screen's exit animation, which runs once the box has closed and the screen is
// on top again; the missions are saved after the switch to the main menu was asked for.
#include "screens/PauseScene.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprite/Sprite.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/LanguageManager.h"
#include "foundation/StringUtils.h"
#include "progression/ObjectivesManager.h"
#include "screens/Config.h"
#include "screens/MainMenuScene.h"
#include "screens/OptionsScene.h"
#include "ui/FMButton.h"
#include "ui/MessageBox.h"
#include "ui/NodeUtils.h"

namespace {

// Anchored by its bottom edge, the title at y = H lies wholly above the window; the missions,
// anchored by their top edge, lie wholly below it at y = 0.
const engine::Vec2 kBottomCentre(0.5f, 0.0f);
const engine::Vec2 kTopCentre(0.5f, 1.0f);
constexpr float kIconMargin = 10.0f;

/// A button's size at rest (the buttons are built at scale 0).
engine::Size sizeOf(const engine::Node* node) {
    // The content size leaves the scale out, so a button at scale 0 still reports its full size. A
    // missing button counts as an empty size and the layout goes on without it.
    return node ? node->getContentSize() : engine::Size();
}

}  // namespace

engine::Scene* PauseScene::scene() {
    return NodeUtils::sceneWith(PauseScene::create());
}

PauseScene* PauseScene::create() {
    return engine::createAutoreleased<PauseScene>();
}

bool PauseScene::init() {
    // Has to come first: it makes mMenu and mDim, which the rest of this class uses without a null
    // check. The menu is still without a parent afterwards, hence the addChild below.
    if (!initPopup(kDimZ)) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    addChild(mMenu, kMenuZ);

    mTitle = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    if (mTitle) {
        mTitle->setAnchorPoint(kBottomCentre);
        mTitle->setPosition(window.width / 2.0f, window.height);
        addChild(mTitle, kTitleZ);
    }

    const engine::Size design = Config::getInstance()->getDesignSize();
    // With the 640 x 960 design size this asks for a panel of 544 x 288.
    mMissions = ObjectivesManager::getInstance()->createObjectivesNode(
        engine::Size(kMissionsWidthShare * design.width, kMissionsHeightShare * design.height), false);
    if (mMissions) {
        mMissions->setAnchorPoint(kTopCentre);
        mMissions->setPosition(window.width / 2.0f, 0.0f);
        addChild(mMissions, kMissionsZ);
    }

    const engine::Vec2 resumePosition(window.width / 2.0f, kResumeY * window.height);
    FMButton* resume = addButton(kResumeFrame, engine::menuSelector(&PauseScene::pressedPlay), resumePosition);
    const engine::Size resumeSize = sizeOf(resume);
    // The button is built at the resume position first, because its own width is needed to place
    // it. Centre to centre the distance is 0.6 of the resume width plus half the side button's,
    // which leaves a gap of 0.1 resume width. Example with W = 640, resume 100 wide and home 80: x
    // = 320 - 60 - 40 = 220, so home ends at 260 and resume begins at 270.
    if (FMButton* home = addButton(kHomeFrame, engine::menuSelector(&PauseScene::pressedHome), resumePosition))
        home->setPosition(resumePosition.x - kSideSpacing * resumeSize.width - 0.5f * sizeOf(home).width,
                          resumePosition.y - kSideDrop * resumeSize.height);
    if (FMButton* options = addButton(kOptionsFrame, engine::menuSelector(&PauseScene::pressedOptions), resumePosition))
        options->setPosition(resumePosition.x + kSideSpacing * resumeSize.width + 0.5f * sizeOf(options).width,
                             resumePosition.y - kSideDrop * resumeSize.height);

    // The back key looks at this same flag, so neither a touch nor the key can leave before the
    // entry has begun.
    mMenu->setTouchEnabled(false);
    mFirstEntry = true;
    return true;
}

FMButton* PauseScene::addButton(const char* frame, engine::SEL_MenuHandler selector, const engine::Vec2& position) {
    FMButton* button = FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(frame), this, selector);
    // A button that could not be made never enters mButtons, so the entry and exit loops can use
    // its elements unchecked.
    if (!button) return nullptr;
    button->setPosition(position);
    button->setScale(0.0f);
    mMenu->addChild(button);
    mButtons.push_back(button);
    return button;
}

void PauseScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // This hook also runs when a screen pushed above has closed. Playing the entry again then
    // would turn the touches back on and, after a confirmed home, work against the exit animation
    // that leave() has already set up.
    if (!mFirstEntry) return;
    mFirstEntry = false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The last button is at full size after 0.55 s at most (0.3 wait + 0.25 growth), long after
    // the title and the missions have arrived.
    for (FMButton* button : mButtons)
        NodeUtils::growInAfterRandomWait(button, kEntryDelayMin, kEntryDelayMax, kEntryScaleTime, kElasticPeriod);
    if (mTitle)
        mTitle->runAction(engine::EaseOut::create(
            engine::MoveTo::create(kSlideTime, engine::Vec2(window.width / 2.0f, kTitleY * window.height)),
            kSlideEaseRate));
    mDim->runAction(engine::FadeTo::create(kSlideTime, kDimOpacity));
    if (mMissions)
        mMissions->runAction(engine::EaseOut::create(
            engine::MoveTo::create(kSlideTime, engine::Vec2(mMissions->getPositionX(), kMissionsY * window.height)),
            kSlideEaseRate));
    // Touches are on while the entry still plays, so leave() can interrupt it halfway.
    mMenu->setTouchEnabled(true);
}

void PauseScene::pressedPlay(engine::Ref*) {
    // onEnd() reads this after the exit animation. The back key calls leave() directly and relies
    // on the flag being true by default.
    mResume = true;
    leave();
}

void PauseScene::pressedHome(engine::Ref*) {
    MessageBox* box = MessageBox::messageBoxWithText(engine::Sprite::createWithSpriteFrameName(kWarningFrame),
                                                     StringUtils::escapeCharacters(LanguageManager::text(kQuestionKey)),
                                                     nullptr, MessageBox::kSideLeft, kIconMargin);
    if (!box) return;
    // The order of the two addButton calls matters: home gets index 0 and cancel index 1, the one
    // kQuestionBackButton names.
    box->addButton(
        FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(kHomeFrame), nullptr, nullptr), this,
        engine::menuSelector(&PauseScene::confirmedHome), 0);
    // Cancel has no target, so nothing of this screen runs: mResume stays true and the menu keeps
    // its touches.
    box->addButton(LanguageManager::text(kCancelKey), nullptr, nullptr, 0, MessageBox::kButtonFontSize,
                   MessageBox::kFontName);
    box->setBackButtonIndex(kQuestionBackButton);
    box->show();
}

void PauseScene::confirmedHome(engine::Ref*) {
    // Posted before the exit starts, while the scene stack is still unchanged; the switch to the
    // main menu comes only in onEnd().
    engine::NotificationCenter::sharedNotificationCenter()->postNotification(kReturnToMenuNotification, nullptr);
    mResume = false;
    leave();
}

void PauseScene::pressedOptions(engine::Ref*) {
    if (engine::Scene* options = OptionsScene::scene()) engine::Director::getInstance()->pushScene(options);
}

void PauseScene::leave() {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Goes first so that a second press or the back key cannot start another exit or change
    // mResume during this one.
    mMenu->setTouchEnabled(false);
    for (FMButton* button : mButtons) {
        // Drops a wait or growth left from the entry, which would otherwise go on scaling the
        // button up against the shrinking.
        button->stopAllActions();
        button->runAction(engine::ScaleTo::create(kLeaveTime, 0.0f));
    }
    mDim->stopAllActions();
    mDim->runAction(engine::FadeTo::create(kLeaveTime, 0));
    if (mTitle) {
        mTitle->stopAllActions();
        mTitle->runAction(engine::EaseIn::create(
            engine::MoveTo::create(kLeaveTime, engine::Vec2(window.width / 2.0f, window.height)), kSlideEaseRate));
    }
    // The missions end slightly lower than they started: a panel 288 high stops with its top at y
    // = -28.8 instead of 0.
    if (mMissions) {
        mMissions->stopAllActions();
        mMissions->runAction(engine::EaseIn::create(
            engine::MoveTo::create(
                kLeaveTime,
                engine::Vec2(mMissions->getPositionX(), -kMissionsHiddenShare * mMissions->getContentSize().height)),
            kSlideEaseRate));
    }
    // The timer runs on the layer itself, since title, missions and buttons may each be missing.
    // Clearing the layer's actions first leaves a single onEnd() pending even if leave() is called
    // again.
    stopAllActions();
    runAction(engine::Sequence::create(engine::DelayTime::create(kLeaveTime),
                                       engine::CallFunc::create(this, engine::callFuncSelector(&PauseScene::onEnd))));
}

void PauseScene::onEnd() {
    if (mResume) {
        engine::Director::getInstance()->popScene();
        return;
    }
    // The missions are saved only when goHome() reports success; the resume path has returned
    // before this.
    if (MainMenuScene::goHome()) ObjectivesManager::getInstance()->saveState();
}
