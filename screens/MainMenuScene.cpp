// Layout, W x H the window: the sky ("main_back.png") stands on the bottom edge, stretched to the
// whole window where it is smaller; the waves image tiles across the width along the bottom
// (its texture repeats horizontally); the cliff's foot stands at 0.4 of the waves' height, the
// moon sits at the cliff's top, 0.9 of its width in from the right edge, and the logo hangs
// from the top. Play stands on the cliff (0.6 of its height up), scores and options on either
// side of it a little lower, store and more games in a column below.
//
// Stars: 15 sprites at random places above the waves, each twinkling forever between a random
// dim opacity and full, with random halves of the blink. The random numbers come from the
// game's shared generator, so a seeded run builds the same sky.
//
// The buttons start at scale 0; the entry hook (after the hand-over, and again whenever a
// screen above the menu is popped) grows each after a random wait, and the menu takes touches
// at once. Leaving shrinks them and then fades to the run.
#include "screens/MainMenuScene.h"

#include <GLES2/gl2.h>

#include "audio/AudioManager.h"
#include "blixo/BuildSettings.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/renderer/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/transition/TransitionFade.h"
#include "engine_ext/NotificationCenter.h"
#include "foundation/GameAssets.h"
#include "foundation/LanguageManager.h"
#include "foundation/StringUtils.h"
#include "foundation/Utils.h"
#include "progression/ScoreManager.h"
#include "run/Game.h"
#include "run/RunScreens.h"
#include "screens/Config.h"
#include "screens/OptionsScene.h"
#include "screens/RateLogic.h"
#include "screens/ScoresFlow.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/MessageBox.h"
#include "ui/NodeUtils.h"

namespace {

const engine::Vec2 kBottomCentre(0.5f, 0.0f);
const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Vec2 kTopCentre(0.5f, 1.0f);
const engine::Color3B kMoreGamesCaptionColor(236, 13, 13);
const engine::Color3B kHiscoreColor(255, 255, 0);
constexpr std::uint8_t kOpaque = 255;
constexpr float kIconMargin = 10.0f;
/// Tag of a fixed button's caption.
constexpr int kCaptionTag = 0;

// Returns null when the frame is missing, and the callers then leave that piece of the landscape
// out. The parent holds the sprite from here on, so callers use the pointer to place it and not to
// release it.
engine::Sprite* addSprite(engine::Node* parent, const char* frame, const engine::Vec2& anchor, int z) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (!sprite) return nullptr;
    sprite->setAnchorPoint(anchor);
    parent->addChild(sprite, z);
    return sprite;
}

FMButton* imageButton(const char* frame, engine::Ref* target, engine::SEL_MenuHandler selector) {
    return FMButton::buttonWithBackground(engine::Sprite::createWithSpriteFrameName(frame), target, selector);
}

}  // namespace

engine::Scene* MainMenuScene::scene() {
    return NodeUtils::sceneWith(MainMenuScene::create());
}

// The new menu and its fade are both built before the director is touched, so a failure leaves the
// current scene stack as it was. The whole stack is replaced, not just its top, because the pause
// and game-over screens may lie above a run that must go too.
bool MainMenuScene::goHome() {
    engine::Scene* menu = MainMenuScene::scene();
    engine::Scene* fade =
        menu ? engine::TransitionFade::create(kHomeFadeTime, menu, engine::Color3B::black()) : nullptr;
    if (!fade) return false;
    // The fade scene becomes the sole entry of the stack and brings in the menu it wraps.
    engine::Director::getInstance()->replaceAllWithScene(fade);
    return true;
}

MainMenuScene* MainMenuScene::create() {
    return engine::createAutoreleased<MainMenuScene>();
}

MainMenuScene::~MainMenuScene() {
    // The music started by init() belongs to this menu's lifetime: it fades when the menu is
    // destroyed, not when play is pressed or when another screen is pushed above it.
    Config::getInstance()->fadeoutMusic();
    // mObserving is set at the end of init(), so a menu whose init() failed early does not try to
    // remove an observer it never added.
    if (mObserving) engine::NotificationCenter::sharedNotificationCenter()->removeObserver(this, nullptr, nullptr);
}

bool MainMenuScene::init() {
    if (!engine::Layer::init()) return false;
    setKeypadEnabled(true);
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    if (engine::Sprite* back = addSprite(this, kBackgroundFrame, kBottomCentre, kBackgroundZ)) {
        back->setPosition(window.width / 2.0f, 0.0f);
        const engine::Size size = back->getContentSize();
        // Each axis is stretched on its own and never shrunk: an image 640 wide in a window 800
        // wide gets a scale of 1.25, while one 1000 wide keeps its scale and overhangs equally on
        // both sides. The test for a size above 0 keeps the division valid.
        if (size.width > 0.0f && size.width < window.width) back->setScaleX(window.width / size.width);
        if (size.height > 0.0f && size.height < window.height) back->setScaleY(window.height / size.height);
    }

    // Stays 0 when the waves image cannot be loaded; the cliff then stands on the bottom edge and
    // the stars may use the height from there up.
    float wavesHeight = 0.0f;
    if (engine::Sprite* waves = engine::Sprite::create(GameAssets::convertFilename(kWavesImage))) {
        waves->setAnchorPoint(kBottomCentre);
        waves->setPosition(window.width / 2.0f, 0.0f);
        // The height has to be read before the texture rectangle is changed. The rectangle is then
        // made as wide as the window, beyond the image's own width, and the repeat mode set below
        // fills the excess with further copies.
        wavesHeight = waves->getContentSize().height;
        waves->setTextureRect(engine::Rect(0.0f, 0.0f, window.width, wavesHeight));
        // Repeating applies to the horizontal direction alone; vertically the texture is clamped
        // so that the top edge does not blend with the bottom one. OpenGL ES 2.0 in its basic form
        // repeats only textures whose sides are powers of two, which matters when the image is
        // replaced.
        if (engine::Texture2D* texture = waves->getTexture())
            texture->setTexParameters(GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_CLAMP_TO_EDGE);
        addChild(waves, kWavesZ);
    }

    // Play, scores, options, store and more games are all placed from this point, directly or
    // through the play button. With waves 100 high the cliff's foot is at y = 40; a cliff 300 high
    // then puts the play button at 40 + 0.6 * 300 = 220 and the moon's centre at 340.
    engine::Vec2 cliffPosition(window.width / 2.0f, kCliffRaise * wavesHeight);
    engine::Size cliffSize;
    if (engine::Sprite* cliff = addSprite(this, kCliffFrame, kBottomCentre, kCliffZ)) {
        cliff->setPosition(cliffPosition);
        cliffSize = NodeUtils::drawnSize(cliff);
    }
    // The moon is anchored at its centre, so a moon 100 wide has its centre 90 from the right edge
    // and 40 points clear between its rim and that edge.
    if (engine::Sprite* moon = addSprite(this, kMoonFrame, kCentre, kMoonZ))
        moon->setPosition(window.width - kMoonInset * NodeUtils::drawnSize(moon).width,
                          cliffPosition.y + cliffSize.height);
    if (engine::Sprite* logo = addSprite(this, kLogoFrame, kTopCentre, kLogoZ))
        logo->setPosition(window.width / 2.0f, window.height - kLogoDrop * NodeUtils::drawnSize(logo).height);

    // The menu sits at the layer's origin with a zero anchor, so button positions can be given
    // directly in window coordinates. It must exist before the first addButton() call, which adds
    // to it.
    mMenu = engine::Menu::create();
    mMenu->setPosition(0.0f, 0.0f);
    mMenu->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    addChild(mMenu, kMenuZ);

    GUIFactory* factory = GUIFactory::getInstance();
    FMButton* play = imageButton(kPlayFrame, this, engine::menuSelector(&MainMenuScene::pressedPlay));
    const engine::Vec2 playPosition(window.width / 2.0f, cliffPosition.y + kPlayRaise * cliffSize.height);
    // Measured before addButton() sets the button's scale to 0. The other buttons keep the same
    // order, since their sizes are worked out before or within the call's arguments.
    const engine::Size playSize = NodeUtils::drawnSize(play);
    addButton(play, playPosition);

    // Half of the side button's own width is added so that its inner edge, not its centre, keeps a
    // fixed distance from play. With play 200 wide and high, that edge is 120 from play's centre,
    // 20 beyond play's own edge, and the button's centre is 30 lower. Options mirrors this on the
    // right.
    if (FMButton* scores = imageButton(kScoresFrame, this, engine::menuSelector(&MainMenuScene::pressedScores)))
        addButton(scores, engine::Vec2(playPosition.x - kSideSpacing * playSize.width -
                                           0.5f * NodeUtils::drawnSize(scores).width,
                                       playPosition.y - kSideDrop * playSize.height));
    if (FMButton* options = imageButton(kOptionsFrame, this, engine::menuSelector(&MainMenuScene::pressedOptions)))
        addButton(options, engine::Vec2(playPosition.x + kSideSpacing * playSize.width +
                                            0.5f * NodeUtils::drawnSize(options).width,
                                        playPosition.y - kSideDrop * playSize.height));

    // At first this is the top edge of the store button, 0.7 of play's height below play's centre;
    // taking off half the store's height below turns it into the store's centre. If the store
    // button cannot be made it stays the top edge and storeSize stays empty, so more games moves
    // up into the free place.
    float storeY = playPosition.y - kRowDrop * playSize.height;
    engine::Size storeSize;
    if (FMButton* store =
            factory->createFixedButton(kStoreFrame, LanguageManager::text(kStoreCaptionKey), kFontName,
                                       kCaptionFontSize, this, engine::menuSelector(&MainMenuScene::pressedStore))) {
        // Moves the caption to the right within its button: at an anchor of 0.25, a text 120 wide
        // reaches 30 to the left of its position and 90 to the right.
        if (engine::Node* caption = store->getChildByTag(kCaptionTag))
            caption->setAnchorPoint(engine::Vec2(kStoreCaptionAnchorX, 0.5f));
        storeSize = NodeUtils::drawnSize(store);
        storeY -= 0.5f * storeSize.height;
        addButton(store, engine::Vec2(playPosition.x - kStoreShift * storeSize.width, storeY));
    }
    if (FMButton* moreGames = factory->createFixedButton(kMoreGamesFrame, LanguageManager::text(kMoreGamesCaptionKey),
                                                         kFontName, kCaptionFontSize, this,
                                                         engine::menuSelector(&MainMenuScene::pressedMoreGames))) {
        // The tag lookup yields a plain node, but the colour is set through the label type. The
        // cast gives null for a missing caption or another kind of node, and the colour is then
        // left alone.
        if (auto* caption = dynamic_cast<engine::LabelTTF*>(moreGames->getChildByTag(kCaptionTag)))
            caption->setColor(kMoreGamesCaptionColor);
        // The top of more games lies 0.7 of the store's height below the store's centre, which
        // leaves a gap of 0.2 of that height under the store's lower edge.
        addButton(moreGames, engine::Vec2(playPosition.x, storeY - kRowDrop * storeSize.height -
                                                              0.5f * NodeUtils::drawnSize(moreGames).height));
    }

    addStars(kStarFrame, kStars, wavesHeight);
    addStars(kSmallStarFrame, kSmallStars, wavesHeight);

    Config::getInstance()->playmusic(kMusic);
    RateLogic::rateGame();
    // Called directly once so that a best score known before this menu existed is shown without
    // waiting for a notification.
    onHiscoreUpdated(nullptr);
    engine::NotificationCenter::sharedNotificationCenter()->addObserver(
        this, engine::callFuncOSelector(&MainMenuScene::onHiscoreUpdated), kHiscoreUpdatedNotification);
    mObserving = true;
    return true;
}

// A null button is passed over, so callers need not check first. The menu keeps the button in the
// scene; mButtons holds plain pointers to the same buttons for the entry and exit animations, so a
// button taken out of the menu must leave that list too.
FMButton* MainMenuScene::addButton(FMButton* button, const engine::Vec2& position) {
    if (!button) return nullptr;
    button->setPosition(position);
    button->setScale(0.0f);
    mMenu->addChild(button);
    mButtons.push_back(button);
    return button;
}

// Each star takes its random numbers in a fixed order: x, y, dimming time, dim opacity,
// brightening time. Changing that order or adding a draw changes the sky that a given seed
// produces, and whatever draws from the shared generator afterwards.
void MainMenuScene::addStars(const char* frame, int count, float wavesHeight) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    for (int i = 0; i < count; ++i) {
        engine::Sprite* star = addSprite(this, frame, kCentre, kStarsZ);
        if (!star) return;
        const engine::Size size = NodeUtils::drawnSize(star);
        // Keeps the star's centre at least one star's size away from the window's sides and top
        // and from the waves' upper edge, so no star is cut off or half under water.
        const float x = Utils::generateFloat(size.width, window.width - size.width);
        const float y = Utils::generateFloat(wavesHeight + size.height, window.height - size.height);
        star->setPosition(x, y);
        const float dimTime = Utils::generateFloat(kTwinkleTimeMin, kTwinkleTimeMax);
        const auto dimOpacity = static_cast<std::uint8_t>(Utils::generateInt(kTwinkleOpacityMin, kTwinkleOpacityMax));
        const float brightTime = Utils::generateFloat(kTwinkleTimeMin, kTwinkleTimeMax);
        // One round fades to the dim opacity and back to full, so the next round starts where this
        // one ended and the loop shows no jump. The two halves last 0.25 to 0.5 s each, which
        // makes a round 0.5 to 1 s long and keeps the stars out of step.
        star->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::FadeTo::create(dimTime, dimOpacity), engine::FadeTo::create(brightTime, kOpaque))));
        mStars.push_back(star);
    }
}

void MainMenuScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // The waits are drawn separately for each button, so they appear in a changing order. The last
    // one is fully grown 0.3 + 0.25 = 0.55 s after the hook at the latest.
    for (FMButton* button : mButtons)
        NodeUtils::growInAfterRandomWait(button, kEntryDelayMin, kEntryDelayMax, kEntryScaleTime, kElasticPeriod);
    mMenu->setTouchEnabled(true);
}

void MainMenuScene::pressedPlay(engine::Ref*) {
    leave();
}

// Touches go off first, so that no second button can be pressed during the exit; keyBackClicked()
// reads the same switch as its sign that the menu is leaving.
void MainMenuScene::leave() {
    mMenu->setTouchEnabled(false);
    for (FMButton* button : mButtons) {
        // A button may still be waiting or growing when play is pressed; without this stop, that
        // action would go on setting the scale against the shrinking.
        button->stopAllActions();
        button->runAction(engine::ScaleTo::create(kExitTime, 0.0f));
    }
    stopAllActions();
    // Started after stopAllActions(), which would otherwise cancel it. The delay equals the shrink
    // time, so onEnd() comes when the buttons are gone.
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kExitTime),
                                 engine::CallFunc::create(this, engine::callFuncSelector(&MainMenuScene::onEnd))));
}

void MainMenuScene::onEnd() {
    engine::Scene* run = Game::scene();
    if (!run) return;
    // Replaces only the top scene, the menu itself; the run is built beforehand, so its loading
    // falls before the fade and not within it.
    if (engine::Scene* fade = engine::TransitionFade::create(kFadeTime, run, engine::Color3B::black()))
        engine::Director::getInstance()->replaceScene(fade);
}

void MainMenuScene::pressedOptions(engine::Ref*) {
    if (engine::Scene* options = OptionsScene::scene()) engine::Director::getInstance()->pushScene(options);
}

void MainMenuScene::pressedStore(engine::Ref*) {
    RunScreens::pushStore(RunScreens::kPowerupsTab);
}

void MainMenuScene::pressedScores(engine::Ref*) {
    // The two handlers are passed on as the possible answers, so the leaderboard or the
    // achievements open from the callbacks below and not from this press.
    ScoresFlow::start(this, engine::menuSelector(&MainMenuScene::pressedLeaderboard),
                      engine::menuSelector(&MainMenuScene::pressedAchievements));
}

void MainMenuScene::pressedLeaderboard(engine::Ref*) {
    ScoreManager::getInstance()->showLeaderboards();
}

void MainMenuScene::pressedAchievements(engine::Ref*) {
    ScoreManager::getInstance()->showAchievements();
}

void MainMenuScene::pressedMoreGames(engine::Ref*) {
    Config* config = Config::getInstance();
    if (config->hasInternet())
        config->openURL(false, blixo::settings::kMoreGamesUrl);
    else
        config->showNoInternetMessage();
}

void MainMenuScene::onHiscoreUpdated(engine::Ref*) {
    const int best = ScoreManager::getInstance()->getBestKnownScore(blixo::settings::kLeaderboardId);
    // A best below 1 leaves things as they are: no label is made, and one already shown keeps its
    // text.
    if (best < 1) return;
    // The label is made on the first usable score and reused afterwards, so repeated notifications
    // change its text and do not stack up labels.
    if (!mHiscoreLabel) {
        mHiscoreLabel = engine::LabelTTF::create("", kFontName, kHiscoreFontSize);
        if (!mHiscoreLabel) return;
        mHiscoreLabel->setColor(kHiscoreColor);
        mHiscoreLabel->setAnchorPoint(kBottomCentre);
        mHiscoreLabel->setPosition(engine::Director::getInstance()->getWinSize().width / 2.0f, 0.0f);
        addChild(mHiscoreLabel, kHiscoreZ);
    }
    mHiscoreLabel->setString(Config::formatLocalizedInteger(kHiscoreKey, best));
}

void MainMenuScene::keyBackClicked() {
    engine::Layer::keyBackClicked();
    // Off once leave() has run; a question opened then would come up over a menu already on its
    // way to the run.
    if (!mMenu->isTouchEnabled()) return;
    MessageBox* box = MessageBox::messageBoxWithText(LanguageManager::text(kExitTitleKey),
                                                     StringUtils::escapeCharacters(LanguageManager::text(kExitTextKey)),
                                                     nullptr, MessageBox::kSideLeft, kIconMargin);
    if (!box) return;
    // The order of the two addButton() calls matters: yes becomes button 0 and no button 1, the
    // index given to setBackButtonIndex(). Swapping them would make the back key quit the game. No
    // has neither target nor handler, as declining needs no action from the menu.
    box->addButton(LanguageManager::text(kYesKey), this, engine::menuSelector(&MainMenuScene::confirmedExit), 0,
                   MessageBox::kButtonFontSize, MessageBox::kFontName);
    box->addButton(LanguageManager::text(kNoKey), nullptr, nullptr, 0, MessageBox::kButtonFontSize,
                   MessageBox::kFontName);
    box->setBackButtonIndex(kExitBackButton);
    box->show();
}

void MainMenuScene::confirmedExit(engine::Ref*) {
    engine::Director::getInstance()->end();
}
