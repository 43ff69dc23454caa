// The run's heads-up display and prompts: pause button, coin and continue counters, the letters
// column, the knock-out message with its bar, the tutorial's stretch button, tap hint, darkening
// and message, the continue offer and the tilt message of letter mode.
//
// Prompts are built on first use and animate in with the common pop-in (a scale from 0 to 1 in
// 0.5 s, elastic ease-out of period 0.5; the knock-out message's in 0.25 s, with a fade to full
// opacity in 0.125 s). They leave with the common pop-out (a scale to 0 in 0.25 s, then removal
// from the parent), so a hidden prompt is gone 0.25 s later and showing it again rebuilds it.
// The counters read the run's coin count every frame but change their text only when it moved;
// the coin icon then moves to the left edge of the right-aligned number.
//
// The tutorial counts the hero's releases: 6 on the very first play, else 3. When it ends (by
// the releases or by the hero's death) "first_play" turns false for good and the big stretch
// button lingers 10 s before it goes and releases the hero, so a hero held stretched curls up.
//
// A caught letter's copy flies 0.75 s into the column, where the slot then pops to 0.75. After
// the fifth letter's flight the word lines up at 80 % of the height, each letter 0.075 s after
// the one before, and dances for ever with random timing.
#include "run/GameHud.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprite/ProgressTimer.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/GameAssets.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveManager.h"
#include "foundation/StringUtils.h"
#include "foundation/Utils.h"
#include "pickups/BlixoLetter.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/Coin.h"
#include "pickups/CoinManager.h"
#include "pickups/ContinueCount.h"
#include "run/Game.h"
#include "ui/ActionRemoveFromParent.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/NodeUtils.h"

namespace {

// Frames, fonts and texts.
constexpr const char* kPauseFrame = "ui_btn_pause.png";
constexpr const char* kHeartFrame = "ui_heart_counter.png";
// The %c takes one character of BlixoLettersManager::kWord, so an atlas needs one such frame for
// each letter of the word.
constexpr const char* kLetterFrameFormat = "ui_%c_big.png";
constexpr const char* kBrokenNeckFrame = "ui_broken_neck.png";
constexpr const char* kKoTermFrame = "ui_ko_term.png";
constexpr const char* kKoTermRedFrame = "ui_ko_term_red.png";
// The first frame is also the picture both tap hints are created with, before tapAnimation starts
// to swap the two.
constexpr const char* kTapFrames[] = {"tap_tap_anim1.png", "tap_tap_anim2.png"};
constexpr const char* kStretchFrame = "ui_stretch.png";
constexpr const char* kContinueFrame = "ui_continue.png";
constexpr const char* kContinueHeartFrame = "ui_heart_continue.png";
constexpr const char* kTiltFrame = "ui_tilt.png";
constexpr float kMessageFontSize = 40.0f;
constexpr const char* kHeadBumpText = "head_bump_message";
constexpr const char* kTutorialText = "tutorial_message";

// Pop-in and pop-out (seconds, elastic period).
constexpr float kElasticPeriod = 0.5f;
constexpr float kPopInTime = 0.5f;
constexpr float kPopOutTime = 0.25f;
constexpr float kHeadBumpPopInTime = 0.25f;
constexpr float kHeadBumpFadeTime = 0.125f;
constexpr float kTapFrameDelay = 0.2f;

// Counters (fractions of the sizes of the sprites they are placed by).
constexpr float kPauseInset = 0.6f;
constexpr float kPauseTouchFactor = 3.0f;
constexpr float kCoinLabelGap = 0.7f;
// Slightly under one half, so the middle of the text sits 5 % of its height above the line through
// the icons' centres.
constexpr float kCounterLabelAnchorY = 0.45f;
constexpr float kCoinIconGap = 0.2f;
constexpr float kHeartInset = 0.1f;
constexpr float kContinueLabelGap = 1.1f;
// Z orders among the HUD's children, from back to front: darkening 4, counter icons 5, counter
// texts 6, letters 7, menu 8, tilt 9, tutorial message 10, tap hint 11, knock-out message 13. The
// darkening must stay below 5, or it would dim the counters along with the run.
constexpr int kHudMenuZ = 8;
constexpr int kCounterIconZ = 5;
constexpr int kCounterLabelZ = 6;
constexpr int kLetterZ = 7;
constexpr char kCountSeparator = ',';
constexpr int kCountGroup = 3;

// Letters column: the shrink (s), the scale of an owned letter.
constexpr float kLetterShrinkTime = 0.25f;
constexpr float kOwnedLetterScale = 0.75f;
// A caught letter: the copy's flight (s), its end scale and ease rate; the slot's pop (s).
constexpr float kLetterFlightTime = 0.75f;
constexpr float kLetterFlightScale = 0.5f;
constexpr float kLetterFlightEaseRate = 3.0f;
constexpr float kLetterSettleTime = 0.5f;
// The dancing word: its height (fraction of the window), the arrival (s), the delay from letter
// to letter (s), the range of the random dance times (s), the wobble's angle (degrees) and ease
// rate, the squash (scales).
constexpr float kWordHeight = 0.8f;
constexpr float kWordArriveTime = 0.3f;
constexpr float kWordLetterDelay = 0.075f;
constexpr float kDanceTimeMin = 0.3f;
constexpr float kDanceTimeMax = 0.6f;
constexpr float kDanceAngle = 20.0f;
constexpr float kDanceEaseRate = 3.0f;
constexpr float kSquashWidth = 0.6f;
constexpr float kSquashHeight = 0.5f;

// Knock-out message.
constexpr float kHeadBumpMinHeight = 0.3f;
constexpr float kKoNodeX = -0.125f;
constexpr float kKoNodeY = 0.45f;
constexpr float kHeadBumpTapX = 1.05f;
constexpr float kHeadBumpTapY = 0.3f;
constexpr int kHeadBumpZ = 13;
constexpr int kKoBarZ = 1;
// A knock-out tap's jiggle: the points (the last one the rest position), their range and the
// time of each move (s).
constexpr int kJigglePoints = 5;
constexpr float kJiggleRange = 5.0f;
constexpr float kJiggleMoveTime = 0.05f;

// Tutorial: releases needed on the first play and later; the stretch button's size, place and
// z, its return to full size and its linger after the tutorial (s); the tap hint's anchor and
// shift; the darkening's opacity on the first play and its fades (s).
constexpr int kFirstPlayReleases = 6;
constexpr int kLaterReleases = 3;
constexpr float kStretchButtonShowTime = 0.125f;
constexpr float kStretchButtonLinger = 10.0f;
constexpr float kDarkeningFadeTime = 0.25f;
constexpr float kStretchButtonWidth = 230.0f;
constexpr float kStretchButtonHeight = 120.0f;
constexpr float kStretchButtonRaise = 0.9f;
constexpr int kStretchButtonZ = -1;
constexpr float kTutorialTapAnchorX = 0.1f;
constexpr float kTutorialTapAnchorY = 0.8f;
constexpr float kTutorialTapShift = 0.2f;
// Out of 255, so the run behind the prompts is about 70 % covered.
constexpr std::uint8_t kFirstPlayDarkening = 180;
constexpr float kClearTime = 0.125f;
constexpr int kDarkeningZ = 4;
constexpr int kTutorialMessageZ = 10;
constexpr int kTapHintZ = 11;

// Continue offer.
constexpr float kContinueButtonY = 0.4f;
constexpr float kContinueHeartInset = 0.2f;
constexpr float kHeartBeatTime = 0.4f;
constexpr float kHeartBeatSmall = 0.8f;
constexpr float kHeartBeatPause = 0.125f;
constexpr float kHeartBeatRest = 0.2f;

// Tilt message.
constexpr float kTiltRaise = 0.6f;
constexpr float kTiltAngle = 20.0f;
constexpr float kTiltSwingTime = 0.5f;
constexpr int kTiltZ = 9;

// May return null when the frame is missing; the callers test the result before adding it to a
// parent.
engine::Sprite* frameSprite(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

// Scales from whatever scale the node has when the action starts, so a prompt caught halfway
// through its pop-out grows back from there. New prompts are therefore given scale 0 when they are
// built.
engine::FiniteTimeAction* popIn(float seconds = kPopInTime) {
    return engine::EaseElasticOut::create(engine::ScaleTo::create(seconds, 1.0f), kElasticPeriod);
}

// Callers stop the node's other actions first, otherwise a pop-in still running would fight over
// the scale. Until the removal at the end the node can still be found by its tag, so a show call
// within those 0.25 s reuses it and must cancel this sequence.
void popOut(engine::Node* node) {
    if (!node) return;
    node->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPopOutTime, 0.0f), ActionRemoveFromParent::create()));
}

/// The hand tapping: the two tap frames at 0.2 s each, for ever.
engine::Action* tapAnimation() {
    // Two frames of 0.2 s make a loop of 0.4 s. The action has no end; it stops when the node's
    // actions are stopped or the node is removed with cleanup.
    std::vector<engine::SpriteFrame*> frames;
    for (const char* name : kTapFrames)
        frames.push_back(engine::SpriteFrameCache::getInstance().spriteFrameByName(name));
    return engine::RepeatForever::create(
        engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, kTapFrameDelay)));
}

}  // namespace

// The result is autoreleased, so the caller has to add it to a parent to keep it.
GameHud* GameHud::create(Game* game) {
    return engine::createAutoreleased<GameHud>(game);
}

bool GameHud::init(Game* game) {
    if (!engine::Node::init()) return false;
    // A plain pointer used as the target of the buttons and callbacks, so the game must outlive
    // this node; the game holds the HUD as its child.
    mGame = game;
    mWinSize = engine::Director::getInstance()->getWinSize();
    setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    setPosition(engine::Vec2(0.0f, 0.0f));
    // Menu and HUD both sit at the origin with a zero anchor, so positions given to buttons and to
    // direct children are in the same coordinates. The menu and the window size have to be set
    // before createCounters, which uses both.
    mHudMenu = engine::Menu::create();
    mHudMenu->setPosition(engine::Vec2(0.0f, 0.0f));
    mHudMenu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(mHudMenu, kHudMenuZ);
    createCounters();
    return true;
}

bool GameHud::isFirstPlay() {
    // A save without the key counts as a first play.
    return SaveManager::getInstance()->getBoolForKey(kFirstPlayKey, true);
}

// Harmless to repeat: setTutorialMode(false) calls it after later tutorials too, when the key is
// already false.
void GameHud::passedFirstPlay() {
    SaveManager::getInstance()->setBoolForKey(kFirstPlayKey, false);
    SaveManager::getInstance()->synchronize();
}

// Lays out the top row from the pause button: the coin counter is placed to its left, and the
// heart and continue counter at the left edge share its height. The letters column is measured
// from the heart. Texts and letter positions are filled in later by updateCoins,
// onContinueCountChanged and resetBlixoLetters.
void GameHud::createCounters() {
    FMButton* pause =
        FMButton::buttonWithBackground(frameSprite(kPauseFrame), mGame, engine::menuSelector(&Game::pressedPause));
    // Without a pause button the row is placed by the top right corner with a width of 0, so the
    // counters still get a position.
    engine::Vec2 pausePosition(mWinSize.width, mWinSize.height);
    float pauseWidth = 0.0f;
    if (pause) {
        // Copied before the content size is tripled below, so the insets and the coin label's gap
        // follow the size of the picture. For a picture 100 wide in a window 1000 wide, the button
        // is placed at x = 940.
        const engine::Size size = pause->getContentSize();
        pauseWidth = size.width;
        pausePosition =
            engine::Vec2(mWinSize.width - kPauseInset * size.width, mWinSize.height - kPauseInset * size.height);
        pause->setPosition(pausePosition);
        pause->setContentSize(engine::Size(kPauseTouchFactor * size.width, kPauseTouchFactor * size.height));
        mHudMenu->addChild(pause);
    }

    mCoinIcon = frameSprite(Coin::kNormalFrame);
    if (mCoinIcon) {
        // Anchored at its right edge because updateCoins places it against the left end of the
        // number; it gets no position here, since that end depends on the text.
        mCoinIcon->setAnchorPoint(engine::Vec2(1.0f, 0.5f));
        addChild(mCoinIcon, kCounterIconZ);
    }
    const char* font = GameAssets::convertFilename(GameAssets::kBitmapFont);
    engine::LabelBMFont* coinLabel = engine::LabelBMFont::create("", font);
    if (coinLabel) {
        // The right edge of the text is fixed and longer numbers grow to the left, away from the
        // pause button. With a button 100 wide at x = 940, the text ends at 940 - 70 = 870.
        coinLabel->setPosition(engine::Vec2(pausePosition.x - kCoinLabelGap * pauseWidth, pausePosition.y));
        coinLabel->setAnchorPoint(engine::Vec2(1.0f, kCounterLabelAnchorY));
        addChild(coinLabel, kCounterLabelZ);
    }
    mCoinLabel = coinLabel;

    engine::Sprite* heart = frameSprite(kHeartFrame);
    const engine::Size heartSize = NodeUtils::drawnSize(heart);
    const engine::Vec2 heartPosition(kHeartInset * heartSize.width, pausePosition.y);
    if (heart) {
        heart->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        heart->setPosition(heartPosition);
        addChild(heart, kCounterIconZ);
    }
    engine::LabelBMFont* continueLabel = engine::LabelBMFont::create("", font);
    if (continueLabel) {
        // The text starts here and grows to the right. For a heart 50 wide, the heart covers x = 5
        // to 55 and the text begins at 5 + 55 = 60.
        continueLabel->setPosition(
            engine::Vec2(heartPosition.x + kContinueLabelGap * heartSize.width, heartPosition.y));
        continueLabel->setAnchorPoint(engine::Vec2(0.0f, kCounterLabelAnchorY));
        addChild(continueLabel, kCounterLabelZ);
    }
    mContinueLabel = continueLabel;

    // The top of the letters column: its left edge is the heart's, and it starts one heart height
    // below the heart's centre, which leaves half a heart height free under the picture.
    mLettersOrigin = engine::Vec2(heartPosition.x, heartPosition.y - heartSize.height);
    char name[32];
    for (int i = 0; i < kLetterCount; ++i) {
        std::snprintf(name, sizeof name, kLetterFrameFormat, BlixoLettersManager::kWord[i]);
        // The index matches the letter's place in kWord, and flyLetterIntoColumn relies on that. A
        // missing frame leaves a null entry, which the loops over this array skip.
        mLetterSprites[i] = frameSprite(name);
        if (mLetterSprites[i]) addChild(mLetterSprites[i], kLetterZ);
    }
}

// The count is remembered even when there is no label, so the comparison alone ends the call until
// the number moves again. The label is held by a base type, hence the cast.
void GameHud::updateCoins() {
    const int coins = CoinManager::getInstance()->getIngameCoinAmount();
    if (coins == mLastCoinCount) return;
    mLastCoinCount = coins;
    auto* label = dynamic_cast<engine::LabelBMFont*>(mCoinLabel);
    if (!label) return;
    label->setString("=" + std::to_string(coins));
    // The text must be set first, because the icon is placed by the new width. With the label's
    // right edge at 870, a text 60 wide and an icon 40 wide, the icon's right edge goes to 870 -
    // 60 - 8 = 802.
    if (mCoinIcon)
        mCoinIcon->setPosition(engine::Vec2(
            label->getPositionX() - label->getContentSize().width - kCoinIconGap * mCoinIcon->getContentSize().width,
            label->getPositionY()));
}

// The label is created empty and this is where its text is set, so it stays blank until the first
// call. It runs on a notification and not per frame, so no last value is kept.
void GameHud::onContinueCountChanged() {
    auto* label = dynamic_cast<engine::LabelBMFont*>(mContinueLabel);
    if (!label) return;
    label->setString("=" + StringUtils::valueWithSeparator(ContinueCount::get(), kCountSeparator, kCountGroup));
}

// Lays the letters out from top to bottom and brings them to their resting state. The vertical
// cursor moves half a letter's height before and after each one, so letters of different heights
// touch: from y = 500, heights of 40 and 60 give centres at 480 and 430.
void GameHud::resetBlixoLetters(bool animated) {
    const BlixoLettersManager* letters = BlixoLettersManager::getInstance();
    engine::Vec2 slot = mLettersOrigin;
    // The first letter's half width sets one x for the whole column, which puts that letter's left
    // edge under the heart's.
    if (mLetterSprites[0]) slot.x += 0.5f * mLetterSprites[0]->getContentSize().width;
    for (int i = 0; i < kLetterCount; ++i) {
        engine::Sprite* sprite = mLetterSprites[i];
        if (!sprite) continue;
        const bool owned = letters->hasLetter(BlixoLettersManager::kWord[i]);
        const float halfHeight = 0.5f * sprite->getContentSize().height;
        // Ends the dance started by danceWord, which would otherwise go on for ever and fight the
        // new position and scale. It also drops a word check still waiting at the end of a
        // letter's arrival.
        sprite->stopAllActions();
        slot.y -= halfHeight;
        // The animated form empties the column whatever letters are owned. A letter shrinks where
        // it stands, for example in the dancing word, and is moved back to its slot once hidden,
        // so the jump is not seen.
        if (animated) {
            sprite->runAction(
                engine::Sequence::create(engine::Spawn::create(engine::ScaleTo::create(kLetterShrinkTime, 0.0f),
                                                               engine::RotateTo::create(kLetterShrinkTime, 0.0f)),
                                         engine::Hide::create(), engine::Place::create(slot)));
        } else {
            sprite->setPosition(slot);
            sprite->setRotation(0.0f);
            // A letter not owned rests at scale 0 as well as hidden: flyLetterIntoColumn makes the
            // slot visible before the copy lands and counts on the scale to keep it from showing.
            sprite->setScale(owned ? kOwnedLetterScale : 0.0f);
            sprite->setVisible(owned);
        }
        slot.y -= halfHeight;
    }
}

// Builds the picture with its bar, tap hint and text as children, or reuses one still in the tree,
// then pops it in. The bar's level comes from setKnockOutProgress. Without the picture nothing is
// shown; the other parts are optional.
void GameHud::showHeadBumpMessage() {
    engine::Node* message = getChildByTag(kHeadBumpMessageTag);
    if (!message) {
        engine::Sprite* picture = frameSprite(kBrokenNeckFrame);
        if (!picture) return;
        const engine::Size size = picture->getContentSize();
        picture->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        // The lower limit keeps the picture's bottom edge on the screen. In a window 640 high the
        // centre is at 192, but a picture 500 high is raised to 250.
        picture->setPosition(
            engine::Vec2(mWinSize.width / 2.0f, std::max(kHeadBumpMinHeight * mWinSize.height, 0.5f * size.height)));
        picture->setScale(0.0f);
        addChild(picture, kHeadBumpZ, kHeadBumpMessageTag);

        // An empty node carries the bar's backing and the bar, both at its origin. That gives
        // jiggleKnockOut a common rest position of (0, 0) for them.
        engine::Node* term = engine::Node::create();
        term->setTag(kKnockOutNodeTag);
        engine::Sprite* termPicture = frameSprite(kKoTermFrame);
        term->setPosition(engine::Vec2(kKoNodeX * NodeUtils::drawnSize(termPicture).width, kKoNodeY * size.height));
        picture->addChild(term, 0, kKnockOutNodeTag);
        if (termPicture) {
            termPicture->setPosition(engine::Vec2(0.0f, 0.0f));
            term->addChild(termPicture, 0);
        }
        if (engine::ProgressTimer* bar = engine::ProgressTimer::create(frameSprite(kKoTermRedFrame))) {
            bar->setType(engine::ProgressTimer::Type::Bar);
            // A midpoint at the bottom and a change rate in y only make the bar fill upwards at
            // full width.
            bar->setMidpoint(engine::Vec2(0.5f, 0.0f));
            bar->setBarChangeRate(engine::Vec2(0.0f, 1.0f));
            bar->setPercentage(0.0f);
            bar->setPosition(engine::Vec2(0.0f, 0.0f));
            term->addChild(bar, kKoBarZ, kKnockOutBarTag);
        }

        if (engine::Sprite* tap = frameSprite(kTapFrames[0])) {
            tap->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
            tap->setPosition(engine::Vec2(kHeadBumpTapX * size.width, kHeadBumpTapY * size.height));
            // The tag is the same as the tutorial hint's, but this one is a child of the picture,
            // so a search among the HUD's own children does not find it.
            picture->addChild(tap, kTapHintZ, kTapHintTag);
            tap->runAction(tapAnimation());
        }
        if (engine::LabelTTF* label = engine::LabelTTF::create(LanguageManager::text(kHeadBumpText),
                                                               GameAssets::kTrueTypeFont, kMessageFontSize)) {
            label->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
            label->setPosition(engine::Vec2(size.width / 2.0f, 0.0f));
            picture->addChild(label);
        }
        message = picture;
    }
    // Cancels a fade-out in progress together with its removal step; otherwise the message just
    // shown again would vanish. The fade back to 255 is needed for the same case, as the opacity
    // may already have dropped. The children's own actions, such as the tapping, are not touched.
    message->stopAllActions();
    message->runAction(
        engine::Spawn::create(popIn(kHeadBumpPopInTime), engine::FadeTo::create(kHeadBumpFadeTime, 255)));
}

// Leaves by fading for 0.125 s at its current size, unlike the prompts that shrink away through
// popOut.
void GameHud::hideHeadBumpMessage() {
    engine::Node* message = getChildByTag(kHeadBumpMessageTag);
    if (!message) return;
    message->stopAllActions();
    message->runAction(
        engine::Sequence::create(engine::FadeTo::create(kHeadBumpFadeTime, 0), ActionRemoveFromParent::create()));
}

// Takes 0 to 100. It looks the bar up through its two parents and does nothing while the message
// is not shown, so it may be called at any time.
void GameHud::setKnockOutProgress(float percent) {
    engine::Node* message = getChildByTag(kHeadBumpMessageTag);
    engine::Node* term = message ? message->getChildByTag(kKnockOutNodeTag) : nullptr;
    if (auto* bar = dynamic_cast<engine::ProgressTimer*>(term ? term->getChildByTag(kKnockOutBarTag) : nullptr))
        bar->setPercentage(percent);
}

// Builds whichever of the four parts is missing (button, tap hint, darkening, message) and
// animates them all in. The parts can be missing separately, because setTutorialMode(false)
// removes the hints but leaves the button lingering.
void GameHud::showStretchButton() {
    auto* button = dynamic_cast<FMButton*>(mHudMenu->getChildByTag(kStretchButtonTag));
    if (!button) {
        engine::Scale9Sprite* background = GUIFactory::getInstance()->createSprite(GUIFactory::kCustomButton);
        if (background) background->setContentSize(engine::Size(kStretchButtonWidth, kStretchButtonHeight));
        // No activation target: the hero is to stretch for as long as the button is held, so the
        // press and the release are wired to the game separately.
        button = FMButton::buttonWithBackground(background, nullptr, nullptr);
        if (button) {
            button->setPressTarget(mGame);
            button->setPressSelector(engine::menuSelector(&Game::pressedStretchButton));
            button->setReleaseTarget(mGame);
            button->setReleaseSelector(engine::menuSelector(&Game::releasedStretchButton));
            button->setActivateSound(nullptr);
            button->setPosition(engine::Vec2(mWinSize.width / 2.0f, kStretchButtonRaise * kStretchButtonHeight));
            button->setScale(0.0f);
            if (engine::Sprite* caption = frameSprite(kStretchFrame)) {
                // Centred by the background's constants, at (115, 60), and not by the button's
                // content size, which is enlarged just below.
                caption->setPosition(engine::Vec2(kStretchButtonWidth / 2.0f, kStretchButtonHeight / 2.0f));
                button->addChild(caption);
            }
            // Makes almost any place on the screen count as the button. Centred at y = 108 in a
            // window 640 high, the area reaches from -532 to 748, past both edges.
            button->setContentSize(engine::Size(mWinSize.width, 2.0f * mWinSize.height));
            // The z of -1 keeps this oversized item behind the pause and continue buttons, whose
            // places it overlaps.
            mHudMenu->addChild(button, kStretchButtonZ, kStretchButtonTag);
        }
    }
    // Falls back to the button's usual place so the hint and the message are still laid out when
    // it could not be built.
    const engine::Vec2 buttonPosition =
        button ? button->getPosition()
               : engine::Vec2(mWinSize.width / 2.0f, kStretchButtonRaise * kStretchButtonHeight);

    engine::Node* tap = getChildByTag(kTapHintTag);
    if (!tap) {
        if (engine::Sprite* sprite = frameSprite(kTapFrames[0])) {
            sprite->setAnchorPoint(engine::Vec2(kTutorialTapAnchorX, kTutorialTapAnchorY));
            // The shift is 46 points right and 24 down from the button's centre, and the anchor
            // near the picture's upper left corner hangs the hand from that point.
            sprite->setPosition(engine::Vec2(buttonPosition.x + kTutorialTapShift * kStretchButtonWidth,
                                             buttonPosition.y - kTutorialTapShift * kStretchButtonHeight));
            sprite->setScale(0.0f);
            addChild(sprite, kTapHintZ, kTapHintTag);
            tap = sprite;
        }
    }
    engine::Node* darkening = getChildByTag(kDarkeningTag);
    if (!darkening) {
        darkening = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
        addChild(darkening, kDarkeningZ, kDarkeningTag);
    }
    engine::Node* message = getChildByTag(kTutorialMessageTag);
    if (!message) {
        if (engine::LabelTTF* label = engine::LabelTTF::create(LanguageManager::text(kTutorialText),
                                                               GameAssets::kTrueTypeFont, kMessageFontSize)) {
            // Rests the text on the button's top edge: with the button at y = 108 and a text 40
            // high, the centre is at 108 + 60 + 20 = 188.
            label->setPosition(engine::Vec2(buttonPosition.x, buttonPosition.y + 0.5f * kStretchButtonHeight +
                                                                  0.5f * label->getContentSize().height));
            label->setScale(0.0f);
            addChild(label, kTutorialMessageZ, kTutorialMessageTag);
            message = label;
        }
    }

    // Stops everything before the new actions start. This cancels the removals of a hide in
    // progress, and also the linger left by an earlier tutorial, which would otherwise take the
    // button away and release the hero in the middle of the new one.
    for (engine::Node* node : {static_cast<engine::Node*>(button), tap, darkening, message})
        if (node) node->stopAllActions();
    if (button) {
        // A button caught leaving (disabled, popping out) takes touches again.
        button->setEnabled(true);
        button->runAction(popIn());
    }
    if (message) message->runAction(popIn());
    if (tap) {
        // Two actions run side by side: one changes the scale, the other the frame.
        tap->runAction(popIn());
        tap->runAction(tapAnimation());
    }
    // After the first play the layer is still present but clear, so later tutorials do not dim the
    // run.
    darkening->runAction(isFirstPlay() ? engine::FadeTo::create(kDarkeningFadeTime, kFirstPlayDarkening)
                                       : engine::FadeTo::create(kClearTime, 0));
}

// The message, tap hint and darkening go in either case; `withButton` decides whether the button
// goes too. Parts that are not there are skipped, so a repeated call does no harm.
void GameHud::hideStretchButton(bool withButton) {
    if (withButton) {
        if (auto* button = dynamic_cast<FMButton*>(mHudMenu->getChildByTag(kStretchButtonTag))) {
            button->stopAllActions();
            // Disabled at once, so no new press starts while it shrinks.
            button->setEnabled(false);
            popOut(button);
        }
    }
    for (int tag : {kTutorialMessageTag, kTapHintTag}) {
        if (engine::Node* node = getChildByTag(tag)) {
            node->stopAllActions();
            popOut(node);
        }
    }
    if (engine::Node* darkening = getChildByTag(kDarkeningTag)) {
        darkening->stopAllActions();
        darkening->runAction(
            engine::Sequence::create(engine::FadeTo::create(kDarkeningFadeTime, 0), ActionRemoveFromParent::create()));
    }
}

// The last step of the linger sequence that setTutorialMode(false) puts on the button. The release
// is sent straight to the game because the button is disabled here and may still be held.
void GameHud::onStretchButtonHidding() {
    hideStretchButton(true);
    mGame->released();
}

void GameHud::showContinueButton() {
    auto* button = dynamic_cast<FMButton*>(mHudMenu->getChildByTag(kContinueButtonTag));
    if (!button) {
        button = FMButton::buttonWithBackground(frameSprite(kContinueFrame), mGame,
                                                engine::menuSelector(&Game::pressedContinueButton));
        if (!button) return;
        button->setPosition(engine::Vec2(mWinSize.width / 2.0f, kContinueButtonY * mWinSize.height));
        button->setScale(0.0f);
        mHudMenu->addChild(button, 0, kContinueButtonTag);
        if (engine::Sprite* heart = frameSprite(kContinueHeartFrame)) {
            const engine::Size buttonSize = button->getContentSize();
            // One inset, taken from the heart's width, serves both axes. On a button of 200 by 80,
            // a heart 50 wide is centred at (190, 70), over the upper right corner.
            const float inset = kContinueHeartInset * heart->getContentSize().width;
            heart->setPosition(engine::Vec2(buttonSize.width - inset, buttonSize.height - inset));
            button->addChild(heart);
            // One beat lasts 0.4 + 0.125 + 0.4 + 0.2 = 1.125 s. It runs on the heart itself, so
            // stopping the button's actions does not stop it.
            heart->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::EaseElasticOut::create(engine::ScaleTo::create(kHeartBeatTime, kHeartBeatSmall),
                                               kElasticPeriod),
                engine::DelayTime::create(kHeartBeatPause),
                engine::EaseElasticOut::create(engine::ScaleTo::create(kHeartBeatTime, 1.0f), kElasticPeriod),
                engine::DelayTime::create(kHeartBeatRest))));
        }
    }
    button->stopAllActions();
    button->runAction(popIn());
}

void GameHud::hideContinueButton() {
    auto* button = dynamic_cast<FMButton*>(mHudMenu->getChildByTag(kContinueButtonTag));
    if (!button) return;
    button->stopAllActions();
    // Disabled before the pop-out, so a tap during the last 0.25 s cannot spend a continue.
    button->setEnabled(false);
    popOut(button);
}

void GameHud::showTiltMessage() {
    engine::Node* tilt = getChildByTag(kTiltMessageTag);
    if (!tilt) {
        engine::Sprite* sprite = frameSprite(kTiltFrame);
        if (!sprite) return;
        sprite->setScale(0.0f);
        // The centre is 0.6 of the height up, which leaves a tenth of the height free below: a
        // picture 100 high stands 10 points above the screen's edge.
        sprite->setPosition(engine::Vec2(mWinSize.width / 2.0f, kTiltRaise * sprite->getContentSize().height));
        addChild(sprite, kTiltZ, kTiltMessageTag);
        tilt = sprite;
    }
    // Without this a second call would add another endless swing to the first, and a pop-out in
    // progress would still remove the message.
    tilt->stopAllActions();
    tilt->runAction(popIn());
    // Runs beside the pop-in. The first move turns 20 degrees from upright; after that the picture
    // swings the full 40 degrees from side to side, one second for there and back.
    tilt->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseExponentialInOut::create(engine::RotateTo::create(kTiltSwingTime, kTiltAngle)),
        engine::EaseExponentialInOut::create(engine::RotateTo::create(kTiltSwingTime, -kTiltAngle)))));
}

void GameHud::hideTiltMessage() {
    engine::Node* tilt = getChildByTag(kTiltMessageTag);
    if (!tilt) return;
    tilt->stopAllActions();
    popOut(tilt);
}

// Takes the message away at once, with no fade, and with cleanup so that its running actions end
// too.
void GameHud::removeHeadBumpMessage() {
    removeChildByTag(kHeadBumpMessageTag, true);
}

// Shakes the bar and its backing for 5 * 0.05 = 0.25 s. Both get the same points, so the red bar
// stays on its backing. Does nothing while the message is not shown.
void GameHud::jiggleKnockOut() {
    engine::Node* message = getChildByTag(kHeadBumpMessageTag);
    engine::Node* term = message ? message->getChildByTag(kKnockOutNodeTag) : nullptr;
    if (!term) return;
    engine::Vec2 points[kJigglePoints];
    // Fills all but the last point, which keeps its default value and brings the children back to
    // the origin they were placed at.
    for (int i = 0; i < kJigglePoints - 1; ++i) {
        // Drawn in two statements so that x comes first; as arguments of one call their order
        // would be unspecified.
        const float x = Utils::generateFloat(-kJiggleRange, kJiggleRange);
        const float y = Utils::generateFloat(-kJiggleRange, kJiggleRange);
        points[i] = engine::Vec2(x, y);
    }
    for (engine::Node* child : term->getChildren()) {
        // A quick second tap replaces the running jiggle. Since the moves go to fixed points, the
        // children still end at rest wherever they were interrupted.
        child->stopAllActions();
        std::vector<engine::FiniteTimeAction*> moves;
        // New moves are made for each child, because an action instance holds the state of one
        // target.
        for (const engine::Vec2& point : points) moves.push_back(engine::MoveTo::create(kJiggleMoveTime, point));
        child->runAction(engine::Sequence::create(moves));
    }
}

// Starts or ends the tutorial. The end is reached from countRelease or from outside, and saves
// that the first play is over.
void GameHud::setTutorialMode(bool on) {
    mTutorialActive = on;
    mReleaseCount = 0;
    // Zero after the end means the count can no longer match: countRelease raises it to 1 before
    // comparing, so further releases do not end the tutorial again.
    mReleasesNeeded = 0;
    if (on) {
        // Read before the end of the tutorial clears the first-play key, so the first tutorial
        // asks for 6 releases and later ones for 3.
        mReleasesNeeded = isFirstPlay() ? kFirstPlayReleases : kLaterReleases;
        showStretchButton();
        return;
    }
    hideStretchButton(false);
    passedFirstPlay();
    if (auto* button = dynamic_cast<engine::MenuItem*>(mHudMenu->getChildByTag(kStretchButtonTag))) {
        button->stopAllActions();
        button->setEnabled(true);
        // Stopping the actions may have cut a pop-in short, so the button is first brought to full
        // size; with the wait it starts to leave after 10.125 s.
        button->runAction(engine::Sequence::create(
            engine::ScaleTo::create(kStretchButtonShowTime, 1.0f), engine::DelayTime::create(kStretchButtonLinger),
            engine::CallFunc::create(this, engine::callFuncSelector(&GameHud::onStretchButtonHidding))));
    }
}

// Compares for equality after counting: on the first play the sixth release ends the tutorial, and
// the fifth does not.
void GameHud::countRelease() {
    ++mReleaseCount;
    if (mReleaseCount == mReleasesNeeded) setTutorialMode(false);
}

// Clears the darkening alone and leaves the button, hint and message in place, unlike
// hideStretchButton.
void GameHud::fadeOutDarkening() {
    engine::Node* darkening = getChildByTag(kDarkeningTag);
    if (!darkening) return;
    darkening->stopAllActions();
    darkening->runAction(engine::Sequence::create(
        engine::FadeTo::create(kDarkeningFadeTime, 0),
        engine::CallFuncN::create([](engine::Node* node) { node->removeFromParentAndCleanup(true); })));
}

// Null when no offer is up; during the pop-out it still returns the button, by then disabled.
engine::MenuItem* GameHud::getContinueButton() const {
    return dynamic_cast<engine::MenuItem*>(mHudMenu->getChildByTag(kContinueButtonTag));
}

// Animates a copy, so the caught letter itself may be removed right away. `index` is the letter's
// place in the word. The slot is still filled in when the copy's frame is missing.
void GameHud::flyLetterIntoColumn(BlixoLetter* letter, int index, bool completesWord) {
    engine::Sprite* slot = getLetterSprite(index);
    if (!letter || !slot) return;
    char name[32];
    std::snprintf(name, sizeof name, BlixoLetter::kFrameFormat, letter->getLetter());
    if (engine::Sprite* copy = engine::Sprite::createWithSpriteFrameName(name)) {
        // The letter's position is relative to its own parent, which scrolls with the world, so it
        // goes through window coordinates into the HUD's. From then on the copy no longer moves
        // with the camera.
        const engine::Vec2 onScreen = letter->getParent()
                                          ? letter->getParent()->convertToWorldSpace(letter->getPosition())
                                          : letter->getPosition();
        copy->setPosition(convertToNodeSpace(onScreen));
        addChild(copy, slot->getZOrder() + 1);
        copy->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::ScaleTo::create(kLetterFlightTime, kLetterFlightScale),
                                  engine::EaseIn::create(engine::MoveTo::create(kLetterFlightTime, slot->getPosition()),
                                                         kLetterFlightEaseRate)),
            ActionRemoveFromParent::create()));
    }

    // Drops whatever the slot was doing, such as the shrinking reset whose last steps would hide
    // it. It can be made visible now because its scale is 0 until the pop.
    slot->stopAllActions();
    slot->setVisible(true);
    // The wait equals the copy's flight, so the slot grows just as the copy is removed.
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::DelayTime::create(kLetterFlightTime),
        engine::EaseElasticOut::create(engine::ScaleTo::create(kLetterSettleTime, kOwnedLetterScale), kElasticPeriod)};
    // Appended after the pop, so the game checks the word 0.75 + 0.5 = 1.25 s after the catch,
    // once the last letter has settled.
    if (completesWord)
        steps.push_back(engine::CallFunc::create(mGame, engine::callFuncSelector(&Game::checkBlixoLetters)));
    slot->runAction(engine::Sequence::create(steps));
}

// Lines the letters up in the middle of the window and sets them dancing until resetBlixoLetters
// stops them. The widths are those at scale 1, which the letters reach on arrival: five letters 60
// wide in a window of 960 start at x = 330, with centres at 360, 420 and so on to 600.
void GameHud::danceWord() {
    float wordWidth = 0.0f;
    for (engine::Sprite* sprite : mLetterSprites)
        if (sprite) wordWidth += sprite->getContentSize().width;
    engine::Vec2 place((mWinSize.width - wordWidth) / 2.0f, kWordHeight * mWinSize.height);
    float delay = 0.0f;
    for (engine::Sprite* sprite : mLetterSprites) {
        if (!sprite) continue;
        const float halfWidth = 0.5f * sprite->getContentSize().width;
        sprite->stopAllActions();
        place.x += halfWidth;
        // Random times for each letter, so that the letters do not move in step.
        const float t1 = Utils::generateFloat(kDanceTimeMin, kDanceTimeMax);
        const float t2 = Utils::generateFloat(kDanceTimeMin, kDanceTimeMax);
        const float t3 = Utils::generateFloat(kDanceTimeMin, kDanceTimeMax);
        // Starts and ends upright so the loop has no jump: out to 20 degrees, across to -20 and
        // back takes 2 * t3, or 0.8 s for t3 = 0.4.
        auto* wobble = engine::Sequence::create(
            engine::EaseOut::create(engine::RotateTo::create(t3 / 2.0f, kDanceAngle), kDanceEaseRate),
            engine::EaseInOut::create(engine::RotateTo::create(t3, -kDanceAngle), kDanceEaseRate),
            engine::EaseIn::create(engine::RotateTo::create(t3 / 2.0f, 0.0f), kDanceEaseRate));
        auto* squash = engine::Sequence::create(engine::ScaleTo::create(t2, kSquashWidth, kSquashHeight),
                                                engine::ScaleTo::create(t1, 1.0f, 1.0f));
        // The loops start only after the delay and the arrival. The callback's references keep
        // them alive until then, as nothing else holds them yet.
        engine::RefPtr<engine::Action> wobbleForever(engine::RepeatForever::create(wobble));
        engine::RefPtr<engine::Action> squashForever(engine::RepeatForever::create(squash));
        sprite->runAction(engine::Sequence::create(
            engine::DelayTime::create(delay),
            engine::Spawn::create(
                engine::EaseElasticOut::create(engine::ScaleTo::create(kWordArriveTime, 1.0f), kElasticPeriod),
                engine::EaseBounceOut::create(engine::MoveTo::create(kWordArriveTime, place))),
            engine::CallFuncN::create([wobbleForever, squashForever](engine::Node* node) {
                // Endless actions cannot be steps of a sequence, so they are started from its last
                // step as two actions of their own, one turning and one scaling.
                node->runAction(wobbleForever.get());
                node->runAction(squashForever.get());
            })));
        place.x += halfWidth;
        delay += kWordLetterDelay;
    }
}
