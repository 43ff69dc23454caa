// The panel (a stretchable "go_objective_slot.png" of 384 x 336 points) is centred in the
// window and holds the menu at its origin, so the items are placed in panel coordinates: the
// sound box at 0.7 of the height, the music box 0.7 of an item's height below it, the close
// button centred on the lower edge. Each box's item is 1.65 times as high as the mark image.
#include "screens/OptionsScene.h"

#include "audio/AudioManager.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "foundation/LanguageManager.h"
#include "screens/Config.h"
#include "ui/FMButton.h"
#include "ui/GUIFactory.h"
#include "ui/MenuItemCheck.h"
#include "ui/NodeUtils.h"

namespace {

const engine::Vec2 kCentre(0.5f, 0.5f);
const engine::Color3B kCaptionColor = engine::Color3B::white();

}  // namespace

engine::Scene* OptionsScene::scene() {
    return NodeUtils::sceneWith(OptionsScene::create());
}

OptionsScene* OptionsScene::create() {
    return engine::createAutoreleased<OptionsScene>();
}

// False when the pop-up base or the panel cannot be set up. A missing check box or close button is
// tolerated instead, and the screen opens without it.
bool OptionsScene::init() {
    if (!initPopup(kDimZ)) return false;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size design = Config::getInstance()->getDesignSize();
    // The panel's size follows the design size, while its position below follows the real window,
    // so it stays centred whatever the window measures.
    const engine::Size panelSize(kPanelWidthShare * design.width, kPanelHeightShare * design.height);

    mPanel = GUIFactory::getInstance()->createSprite(kPanelFrame);
    if (!mPanel) return false;
    mPanel->setContentSize(panelSize);
    mPanel->setAnchorPoint(kCentre);
    mPanel->setPosition(window.width / 2.0f, window.height / 2.0f);
    // Starts invisible; the entry hook grows it. The menu is a child of the panel, so the items
    // scale along with it.
    mPanel->setScale(0.0f);
    addChild(mPanel, kPanelZ);

    mPanel->addChild(mMenu);

    float itemHeight = 0.0f;
    if (engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kMarkFrame))
        itemHeight = kCheckHeightFactor * mark->getContentSize().height;
    mSoundCheck = createCheck(kSoundKey, engine::menuSelector(&OptionsScene::pressedSound), itemHeight);
    mMusicCheck = createCheck(kMusicKey, engine::menuSelector(&OptionsScene::pressedMusic), itemHeight);
    const engine::Vec2 soundPosition(panelSize.width / 2.0f, kSoundY * panelSize.height);
    if (mSoundCheck) mSoundCheck->setPosition(soundPosition);
    if (mMusicCheck) mMusicCheck->setPosition(soundPosition.x, soundPosition.y - kMusicStep * itemHeight);
    AudioManager* audio = AudioManager::getInstance();
    // A tick means audible, the opposite of the stored mute flag; the two handlers below invert it
    // again when they write it back.
    if (mSoundCheck) mSoundCheck->setChecked(!audio->getSFXMute());
    if (mMusicCheck) mMusicCheck->setChecked(!audio->getMusicMute());

    engine::LabelTTF* caption = engine::LabelTTF::create(LanguageManager::text(kCloseKey), kFontName, kFontSize);
    if (FMButton* close = GUIFactory::getInstance()->createButton(
            kCloseFrame, caption, this, engine::menuSelector(&OptionsScene::pressedBack), engine::Size())) {
        close->setAnchorPoint(kCentre);
        // Height 0 is the panel's lower edge, so with its anchor at the centre the button hangs
        // half outside the panel.
        close->setPosition(panelSize.width / 2.0f, 0.0f);
        mMenu->addChild(close);
    }
    return true;
}

// Needs mPanel with its final size, from which the item's width is taken, and mMenu, which
// receives the item. The caller sets the position. Null when either image or the item itself
// cannot be made.
MenuItemCheck* OptionsScene::createCheck(const char* captionKey, engine::SEL_MenuHandler selector, float height) {
    engine::Sprite* box = engine::Sprite::createWithSpriteFrameName(kBoxFrame);
    engine::Sprite* mark = engine::Sprite::createWithSpriteFrameName(kMarkFrame);
    if (!box || !mark) return nullptr;
    const engine::Size size(kCheckWidthShare * mPanel->getContentSize().width, height);
    MenuItemCheck* check = MenuItemCheck::create(this, selector, size, box, mark, LanguageManager::text(captionKey),
                                                 kFontName, kFontSize, kCaptionColor);
    if (!check) return nullptr;
    check->setAnchorPoint(kCentre);
    mMenu->addChild(check);
    return check;
}

void OptionsScene::onEnterTransitionDidFinish() {
    PopupScreen::onEnterTransitionDidFinish();
    popIn(mPanel, kPopIn);
}

void OptionsScene::pressedSound(engine::Ref*) {
    // Takes the box's state as already switched by the touch: a box now ticked gives mute = false.
    // The change goes to the audio manager at once, so closing the screen has nothing left to
    // apply.
    if (mSoundCheck) AudioManager::getInstance()->setSFXMute(!mSoundCheck->isChecked());
}

void OptionsScene::pressedMusic(engine::Ref*) {
    if (mMusicCheck) AudioManager::getInstance()->setMusicMute(!mMusicCheck->isChecked());
}

void OptionsScene::pressedBack(engine::Ref*) {
    leave();
}

void OptionsScene::leave() {
    popOut(mPanel, kPopIn);
}

// Removes just the top scene, so the screen that opened the options, such as the main menu, comes
// back with its state intact.
void OptionsScene::onEnd() {
    engine::Director::getInstance()->popScene();
}
