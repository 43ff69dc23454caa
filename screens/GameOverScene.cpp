// Layout, in the panel's space (576 x 768, origin at its lower left corner): the "score" title
// hangs from the top, the wallet icon sits on the top right corner with the balance to its left,
// home on the top left corner. Box A holds the total below the title; boxes B (coins, with the
// coin icon) and C (distance) stand side by side halfway between box A and the play button, which
// is at 0.55 of the height with scores and store on either side; the missions fill the space
// below the buttons. The boxes are 0.4 of the panel wide and as high as the larger of 1.5 times
// the total label and 1.2 times the coin icon.
//
// Counting, driven by update() once the panel has landed for the first time: 0.25 s pause; the
// balance, the coins and the total (to the coin score) count together; 0.25 s pause; the
// distance counts while the total goes on to the full score, its floor rate set so that the
// second part takes as long as the distance. Each count's floor rate is its own distance, so it
// takes 1 s. The balance keeps following the wallet from the first stage on, so buying in the
// store opened from here counts it down on return; returning from the store does not restart the
// stages.
//
// The run's coins are credited once, when the screen is built, with the amount the run passes.
#include "screens/GameOverScene.h"

#include <cmath>

#include "audio/AudioManager.h"
#include "blixo/BuildSettings.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "pickups/CoinManager.h"
#include "progression/ObjectivesManager.h"
#include "progression/ScoreManager.h"
#include "run/RunScreens.h"
#include "screens/Config.h"
#include "screens/MainMenuScene.h"
#include "screens/ScoresFlow.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/NodeUtils.h"
#include "ui/NumberLabel.h"

namespace {

const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Color4B kPanelColor(240, 240, 240, 255);
const engine::Color3B kBalanceColor(255, 204, 0);
const engine::Color3B kTotalColor(255, 255, 0);
const engine::Color3B kBoxColor(70, 126, 218);
const engine::Color3B kPlainColor = engine::Color3B::white();
const engine::Vec2 kBalanceAnchor(0.0f, 0.3f);
const engine::Vec2 kCoinIconAnchor(0.0f, 0.55f);

// Null when the frame is missing; nothing is added to `parent` then, and callers have to expect
// it.
engine::Sprite* addSprite(engine::Node* parent, const char* frame, const engine::Vec2& anchor,
                          const engine::Vec2& position, int z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

// A label that could not be built counts as finished, so it cannot hold up the stages in update().
bool counting(const NumberLabel* label) {
    return label && label->isUpdating();
}

// The labels move only when a stage in update() passes them its time, which is how counts prepared
// in init() wait for their turn.
void advance(NumberLabel* label, float dt) {
    if (label) label->update(dt);
}

/// Sets `label` to count from where it is to `target` at least `speed` per second within 1 s.
void countTo(NumberLabel* label, float target, float speed) {
    // Sets up the count without moving the label. Instant mode goes off first because init() uses
    // it to place the old balance.
    if (!label) return;
    label->setInstantMode(false);
    label->setNumber(target, false);
    label->setSpeed(speed);
    label->setMaxUpdateTime(GameOverScene::kCountTime);
}

}  // namespace

engine::Scene* GameOverScene::scene(int coins, int meters, int coinScore, int distanceScore) {
    return NodeUtils::sceneWith(GameOverScene::create(coins, meters, coinScore, distanceScore));
}

GameOverScene* GameOverScene::create(int coins, int meters, int coinScore, int distanceScore) {
    return engine::createAutoreleased<GameOverScene>(coins, meters, coinScore, distanceScore);
}

GameOverScene::~GameOverScene() {
    // init() sets the flag right after registering, so a screen whose set-up failed earlier has no
    // registration to take away.
    if (mObserving) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
}

bool GameOverScene::init(int coins, int meters, int coinScore, int distanceScore) {
    // Must come first: mMenu is used below without being created here.
    if (!initPopup(kDimZ)) return false;

    CoinManager* wallet = CoinManager::getInstance();
    // Read before the coins are credited, because the balance label counts up from this amount.
    const int oldBalance = wallet->getCoinAmount();
    // The wallet announces the credit at once, but this screen starts observing only at the end of
    // init(), so onCoinCountChanged does not run for it while the labels are still missing.
    wallet->addCoins(coins);
    mTotalScore = coinScore + distanceScore;
    ScoreManager::getInstance()->submitScore(blixo::settings::kLeaderboardId, mTotalScore);

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size design = Config::getInstance()->getDesignSize();
    // The size comes from the fixed 640 x 960 design area and the position below from the real
    // window, so a taller window leaves the panel as it is and adds its extra space underneath.
    const engine::Size panelSize(kPanelWidthShare * design.width, kPanelHeightShare * design.height);

    mPanel = engine::Node::create();
    mPanel->setContentSize(panelSize);
    mPanel->setAnchorPoint(kCentre);
    mPanel->setPosition(window.width / 2.0f, window.height - panelSize.height / 2.0f - kPanelTopMargin * design.height);
    // Keeps the panel invisible until onEnterTransitionDidFinish pops it in. The layout below is
    // in the panel's own unscaled space, so the zero scale does not disturb it.
    mPanel->setScale(0.0f);
    addChild(mPanel, kPanelZ);

    mPanel->addChild(engine::LayerColor::create(kPanelColor, panelSize.width, panelSize.height), kBackgroundZ);
    // The menu is a child of the panel, so the buttons grow and shrink with it and are placed in
    // its coordinates.
    mPanel->addChild(mMenu, kMenuZ);

    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName(kTitleFrame);
    const engine::Size titleSize = NodeUtils::drawnSize(title);
    // This is the title's top edge, as its anchor is at the top. Box A is measured from it too, so
    // it is worked out even when the title sprite is missing.
    const engine::Vec2 titlePosition(panelSize.width / 2.0f, panelSize.height - kTitleDrop * titleSize.height);
    if (title) {
        title->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        title->setPosition(titlePosition);
        mPanel->addChild(title, kTitleZ);
    }

    engine::Sprite* walletIcon = addSprite(mPanel, kWalletFrame, engine::Vec2(1.0f, 0.5f),
                                           engine::Vec2(panelSize.width, panelSize.height), kWalletZ);
    mBalanceLabel = addLabel(kBalanceColor);
    if (mBalanceLabel) {
        mBalanceLabel->setUseSeparator(true);
        // With the anchor at the left edge, the number keeps its starting point and grows to the
        // right as digits are added.
        mBalanceLabel->setAnchorPoint(kBalanceAnchor);
        mBalanceLabel->setPosition(panelSize.width - kBalanceShift * NodeUtils::drawnSize(walletIcon).width,
                                   panelSize.height);
    }

    FMButton* home = addButton(kHomeFrame, engine::menuSelector(&GameOverScene::pressedHome));
    if (home)
        home->setPosition(0.5f * NodeUtils::drawnSize(home).width + kHomeMargin * panelSize.width, panelSize.height);
    FMButton* play = addButton(kPlayFrame, engine::menuSelector(&GameOverScene::pressedPlay));
    // The reference point of the lower half: scores, store, the row of boxes B and C and the
    // height of the missions are all measured from it. On a 768-point panel it is 0.55 x 768 =
    // 422.4 points up.
    const engine::Vec2 playPosition(panelSize.width / 2.0f, kPlayY * panelSize.height);
    const engine::Size playSize = NodeUtils::drawnSize(play);
    if (play) play->setPosition(playPosition);
    // Adding half of its own width puts the near edge, not the centre, kSideSpacing play-button
    // widths from the middle of the play button. The store mirrors this, so the gaps match even
    // when the two images differ in width.
    if (FMButton* scores = addButton(kScoresFrame, engine::menuSelector(&GameOverScene::pressedScores)))
        scores->setPosition(playPosition.x - kSideSpacing * playSize.width - 0.5f * NodeUtils::drawnSize(scores).width,
                            playPosition.y - kSideDrop * playSize.height);
    if (FMButton* store = addButton(kStoreFrame, engine::menuSelector(&GameOverScene::pressedStore))) {
        store->setPosition(playPosition.x + kSideSpacing * playSize.width + 0.5f * NodeUtils::drawnSize(store).width,
                           playPosition.y - kSideDrop * playSize.height);
        // RotateTo takes absolute angles, so the rocking cannot drift however long it repeats. The
        // first swing starts upright and covers half the angle of the later ones in the same time.
        store->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseInOut::create(engine::RotateTo::create(kRockTime, kRockAngle), kRockEaseRate),
            engine::EaseInOut::create(engine::RotateTo::create(kRockTime, -kRockAngle), kRockEaseRate))));
    }

    // The label and the coin icon are created before the boxes because their heights decide the
    // box size. The icon joins the panel only once box B has a position.
    mTotalLabel = addLabel(kTotalColor);
    engine::Sprite* coinIcon = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    const float labelHeight = NodeUtils::drawnSize(mTotalLabel).height;
    const float iconHeight = NodeUtils::drawnSize(coinIcon).height;
    // The larger height wins: a 40-point label and a 60-point icon give 1.5 x 40 = 60 against 1.2
    // x 60 = 72, so each box is 230.4 x 72 on a 576-point panel.
    const engine::Size boxSize(kBoxWidthShare * panelSize.width,
                               kBoxIconHeightFactor * iconHeight < kBoxLabelHeightFactor * labelHeight
                                   ? kBoxLabelHeightFactor * labelHeight
                                   : kBoxIconHeightFactor * iconHeight);
    // Labels are placed from the computed centres and not from the box nodes, so a missing box
    // image costs only the background.
    auto addBox = [&](const engine::Vec2& position) {
        if (engine::Scale9Sprite* box = GUIFactory::getInstance()->createSprite(kBoxFrame)) {
            box->setColor(kBoxColor);
            box->setContentSize(boxSize);
            box->setAnchorPoint(kCentre);
            box->setPosition(position);
            mPanel->addChild(box, kBoxZ);
        }
    };
    const engine::Vec2 boxA(panelSize.width / 2.0f,
                            titlePosition.y - kBoxADrop * titleSize.height - 0.5f * boxSize.height);
    addBox(boxA);
    if (mTotalLabel) {
        mTotalLabel->setAnchorPoint(kCentre);
        mTotalLabel->setPosition(boxA);
    }

    // Halfway between the lower edge of box A and the upper edge of the play button: with edges at
    // 560 and 480 the row's centre is at 520.
    const float rowY = ((boxA.y - 0.5f * boxSize.height) + (playPosition.y + 0.5f * playSize.height)) / 2.0f;
    const engine::Vec2 boxB(kBoxBX * panelSize.width, rowY);
    addBox(boxB);
    const engine::Vec2 coinPosition(boxB.x - kCoinIconInset * boxSize.width, boxB.y);
    if (coinIcon) {
        coinIcon->setAnchorPoint(kCoinIconAnchor);
        coinIcon->setPosition(coinPosition);
        mPanel->addChild(coinIcon, kLabelZ);
    }
    mCoinsLabel = addLabel(kPlainColor);
    if (mCoinsLabel) {
        mCoinsLabel->setPrefix(kCoinsPrefix);
        mCoinsLabel->setAnchorPoint(engine::Vec2(0.0f, 0.5f));
        // The icon is anchored at its left edge, so the shift is counted from there in icon widths
        // and the text follows the icon whatever its size.
        mCoinsLabel->setPosition(coinPosition.x + kCoinsLabelShift * NodeUtils::drawnSize(coinIcon).width,
                                 coinPosition.y);
    }
    const engine::Vec2 boxC(kBoxCX * panelSize.width, rowY);
    addBox(boxC);
    mDistanceLabel = addLabel(kPlainColor);
    if (mDistanceLabel) {
        mDistanceLabel->setSuffix(kDistanceSuffix);
        mDistanceLabel->setAnchorPoint(kCentre);
        mDistanceLabel->setPosition(boxC);
    }

    mMissions = ObjectivesManager::getInstance()->createObjectivesNode(
        engine::Size(kMissionsWidthShare * panelSize.width, playPosition.y - kMissionsPlayGap * playSize.height), true);
    if (mMissions) {
        mMissions->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        mMissions->setPosition(panelSize.width / 2.0f, kMissionsFoot * panelSize.height);
        mPanel->addChild(mMissions, kMissionsZ);
    }

    // Nothing should react to a press while the panel is still at scale zero.
    mMenu->setTouchEnabled(false);

    // Read back from the wallet instead of adding `coins` to the old amount, so the label ends on
    // what the wallet really holds.
    const int newBalance = wallet->getCoinAmount();
    if (mBalanceLabel) {
        // Instant mode places the old balance without a count, then countTo switches it off again.
        // Going from 1200 to 1250 sets a speed of 50 per second, which takes 1 s.
        mBalanceLabel->setInstantMode(true);
        mBalanceLabel->setNumber(static_cast<float>(oldBalance), true);
        countTo(mBalanceLabel, static_cast<float>(newBalance), static_cast<float>(newBalance - oldBalance));
    }
    countTo(mDistanceLabel, static_cast<float>(meters), static_cast<float>(meters));
    countTo(mCoinsLabel, static_cast<float>(coins), static_cast<float>(coins));
    // The first target is the coin score alone; update() raises it to the full score after the
    // coin stage.
    countTo(mTotalLabel, static_cast<float>(coinScore), static_cast<float>(coinScore));

    // In this stage update() moves nothing, so scheduling it now is harmless;
    // onFinishedEnterAnimation starts the sequence.
    mStage = kStageGrowing;
    scheduleUpdate();
    AudioManager::getInstance()->playSFX(kSound);
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callFuncOSelector(&GameOverScene::onCoinCountChanged), kCoinCountChangedNotification);
    mObserving = true;
    return true;
}

// Needs mPanel, which becomes the parent. Position and anchor are left to the caller, who must
// also expect null when the font cannot be loaded.
NumberLabel* GameOverScene::addLabel(const engine::Color3B& colour) {
    NumberLabel* label = NumberLabel::labelWithString(kStartText, GameAssets::convertFilename(kFontFile));
    if (!label) return nullptr;
    label->setColor(colour);
    mPanel->addChild(label, kLabelZ);
    return label;
}

FMButton* GameOverScene::addButton(const char* frame, engine::SEL_MenuHandler selector) {
    FMButton* button = FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(frame), this, selector);
    if (button) mMenu->addChild(button);
    return button;
}

// Runs again when a screen pushed over this one is popped, so the pop-in and its callback can
// happen more than once.
void GameOverScene::onEnterTransitionDidFinish() {
    PopupScreen::onEnterTransitionDidFinish();
    popIn(mPanel, kPopIn, engine::callFuncSelector(&GameOverScene::onFinishedEnterAnimation));
}

void GameOverScene::onFinishedEnterAnimation() {
    // Only the first landing starts the counts; a later one finds another stage and leaves it
    // alone.
    if (mStage != kStageGrowing) return;
    mStageTimer = kStagePause;
    mStage = kStageFirstPause;
}

// Steps through the stages in order, one frame at a time. Each pause must stand directly before
// its counting stage in the numbering, because its end simply adds one to mStage; the new stage
// begins with the next call.
void GameOverScene::update(float dt) {
    // Kept outside the switch so that the balance also follows the wallet during the second pause,
    // the distance stage and after the last stage.
    if (mStage >= kStageCoins) advance(mBalanceLabel, dt);
    switch (mStage) {
        case kStageFirstPause:
        case kStageSecondPause:
            mStageTimer -= dt;
            if (mStageTimer <= 0.0f) ++mStage;
            break;
        case kStageCoins:
            advance(mCoinsLabel, dt);
            advance(mTotalLabel, dt);
            // The balance is waited for as well, so a wallet change during this stage can lengthen
            // it.
            if (!counting(mBalanceLabel) && !counting(mCoinsLabel) && !counting(mTotalLabel)) {
                mStageTimer = kStagePause;
                mStage = kStageSecondPause;
                if (mTotalLabel) {
                    // Turns the label's float into a whole number before taking the rest. With a
                    // coin score of 300 and a total of 1000, `reached` is 300 and the speed 700
                    // per second, so the total needs 1 s, like the distance. The time limit from
                    // countTo still applies.
                    const float reached = std::floor(mTotalLabel->getNumber() + kTargetRounding);
                    mTotalLabel->setSpeed(static_cast<float>(mTotalScore) - reached);
                    mTotalLabel->setNumber(static_cast<float>(mTotalScore), false);
                }
            }
            break;
        case kStageDistance:
            advance(mDistanceLabel, dt);
            advance(mTotalLabel, dt);
            if (!counting(mDistanceLabel) && !counting(mTotalLabel)) mStage = kStageDone;
            break;
        default:
            break;
    }
}

void GameOverScene::onCoinCountChanged(engine::Ref*) {
    // Only sets a new target, read from the wallet and not from the notification. Before the coin
    // stage the label stays where it is until update() begins to advance it.
    if (mBalanceLabel) mBalanceLabel->setNumber(static_cast<float>(CoinManager::getInstance()->getCoinAmount()), false);
}

void GameOverScene::pressedHome(engine::Ref*) {
    // Only records the choice; onEnd reads it to pick the next scene, so it has to be set before
    // leave().
    mPlayAgain = false;
    leave();
}

void GameOverScene::pressedPlay(engine::Ref*) {
    mPlayAgain = true;
    leave();
}

void GameOverScene::pressedScores(engine::Ref*) {
    // Passes on both handlers; the flow decides which of them is called on this screen.
    ScoresFlow::start(this, engine::menuSelector(&GameOverScene::pressedLeaderboard),
                      engine::menuSelector(&GameOverScene::pressedAchievements));
}

void GameOverScene::pressedLeaderboard(engine::Ref*) {
    ScoreManager::getInstance()->showLeaderboards();
}

void GameOverScene::pressedAchievements(engine::Ref*) {
    ScoreManager::getInstance()->showAchievements();
}

void GameOverScene::pressedStore(engine::Ref*) {
    // The store is pushed on top, so this screen stays on the scene stack with its stage and
    // labels intact.
    RunScreens::pushStore(RunScreens::kPowerupsTab);
}

void GameOverScene::onBackKey() {
    // The back key means the same as the home button.
    mPlayAgain = false;
    leave();
}

void GameOverScene::leave() {
    // Only starts the panel's exit; the scene changes in onEnd.
    popOut(mPanel, kPopIn);
}

void GameOverScene::onEnd() {
    // Playing again uncovers the scene below, so this screen has to have been pushed over the run
    // and not have replaced it.
    if (mPlayAgain)
        engine::Director::getInstance()->popScene();
    else
        MainMenuScene::goHome();
}
