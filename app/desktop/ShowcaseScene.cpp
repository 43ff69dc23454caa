// The engine showcase: one screen that exercises what the game's screens are built from.
//
// Top to bottom: a TrueType title; a nine-slice panel holding hero parts from the "blixo"
// sheet (loose sprites) and a batch of spinning coins and letters (one draw call); a
// bitmap-font counter; eased motions (bounce, elastic, in-out); a sparkle particle system; and a
// menu of buttons that react to the mouse. A pop-up scene opens by itself after a few seconds
// over the frozen screen (and from its button), and closes again.
#include "app/desktop/ShowcaseScene.h"

#include <algorithm>
#include <cstdio>

#include "audio/AudioManager.h"
#include "engine/actions/Actions.h"
#include "engine/label/LabelBMFont.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/menu/MenuItemSprite.h"
#include "engine/particles/ParticleSystemQuad.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Scale9Sprite.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteBatchNode.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/sprite/SpriteFrameCache.h"
#include "foundation/GameAssets.h"
#include "pickups/BlixoLetter.h"
#include "pickups/BlixoLettersManager.h"
#include "pickups/Coin.h"
#include "run/ParticlePresets.h"
#include "screens/Config.h"
#include "screens/GameResources.h"
#include "ui/GUIFactory.h"

using namespace engine;

namespace {

constexpr const char* kDisplayFont = GameAssets::kTrueTypeFont;
/// The pop-up opens by itself this many seconds after the showcase starts.
constexpr float kAutoPopupDelay = 2.5f;
/// ... and closes by itself after this long, unless closed by hand.
constexpr float kAutoPopupTime = 2.0f;

/// Makes sure the search paths, sheets and sound catalogue are there (the start-up screen
/// normally does it).
void loadResources() {
    // The search path "audio_android" stands for both audio folders here: once it is found,
    // neither is added again, so opening the showcase a second time does not lengthen the search
    // list.
    FileUtils& files = FileUtils::getInstance();
    bool hasAudioPath = false;
    for (const std::string& path : files.getSearchPaths()) hasAudioPath = hasAudioPath || path == "audio_android";
    if (!hasAudioPath) {
        files.addSearchPath("audio_android");
        files.addSearchPath("audio_android/sfx");
    }
    loadGameSheets();
    GUIFactory::registerStandardDefinitions();
    AudioManager* audio = AudioManager::getInstance();
    // The catalogue is read only while the effect table is still empty, so sounds that were loaded
    // earlier are kept.
    if (audio->getEffectTable().empty()) audio->loadSoundsFrom(GameAssets::kSoundCatalogue);
}

/// A button that shrinks while pressed and clicks when activated.
MenuItemSprite* makeButton(const char* frame, std::function<void()> action) {
    // Two sprites are made from the same frame because the item takes the normal and the pressed
    // picture as separate nodes, and only the second one is tinted.
    Sprite* normal = Sprite::createWithSpriteFrameName(frame);
    Sprite* pressed = Sprite::createWithSpriteFrameName(frame);
    // A missing frame gives null instead of a button; callers have to test the result before
    // placing it in a menu.
    if (!normal || !pressed) return nullptr;
    pressed->setColor(Color3B(200, 200, 200));
    // The lambda keeps its own copy of the action, so the callback stays usable after makeButton
    // has returned. The sound is started before the action, which may change the scene.
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, nullptr, [action](Ref*) {
        AudioManager::getInstance()->playSFX(Config::kDefaultButtonSound);
        action();
    });
    return item;
}

/// The pop-up: a dimmed, transparent screen with a panel and a close button.
class ShowcasePopup : public Layer {
public:
    static Scene* scene() {
        Scene* scene = Scene::create();
        auto* layer = new ShowcasePopup();
        // The layer is handed to the autorelease pool only after init succeeds. On failure it is
        // deleted directly and the caller still gets a scene, just without content.
        if (layer->init()) {
            layer->autorelease();
            scene->addChild(layer);
        } else {
            delete layer;
        }
        return scene;
    }

    bool init() override {
        if (!Layer::init()) return false;
        const Size win = Director::getInstance()->getWinSize();
        LayerColor* dim = LayerColor::create(Color4B(0, 0, 0, 150));
        addChild(dim, -1);

        if (Scale9Sprite* panel = GUIFactory::getInstance()->createSprite(GUIFactory::kObjectiveBack)) {
            panel->setContentSize(Size(420, 300));
            panel->setPosition(win.width / 2, win.height / 2);
            // The panel starts at scale 0 and springs to full size in half a second. The text and
            // the button are its children, so they grow along with it.
            panel->setScale(0.0f);
            panel->runAction(EaseElasticOut::create(ScaleTo::create(0.5f, 1.0f), 0.5f));
            addChild(panel);
            if (LabelTTF* text = LabelTTF::create("A pushed scene:\nthe screen below is frozen", kDisplayFont, 30,
                                                  Size(380, 120), TextAlignment::Center)) {
                // Positions from here on are in the panel's own space: 210 is half of its 420
                // points, and the 380 point wide text box leaves 20 points free on each side.
                text->setPosition(210, 190);
                text->setColor(Color3B(90, 50, 20));
                panel->addChild(text);
            }
            if (MenuItemSprite* close = makeButton("go_btn_home.png", [] { closePopup(); })) {
                close->setPosition(210, 70);
                Menu* menu = Menu::createWithItems({close});
                // With the menu at the panel's origin, the button's position (210, 70) reads
                // directly as panel coordinates.
                menu->setPosition(0, 0);
                panel->addChild(menu);
            }
        }
        return true;
    }

    // Shared by the close button and the timed action that update() attaches. With a single scene
    // on the stack it does nothing, so the bottom scene is never popped from here.
    static void closePopup() {
        Director* director = Director::getInstance();
        if (director->getSceneStack().size() > 1) director->popScene();
    }
};

}  // namespace

Scene* ShowcaseScene::scene() {
    Scene* scene = Scene::create();
    // When the layer cannot be created, the scene is returned empty instead of null.
    if (ShowcaseScene* layer = create()) scene->addChild(layer);
    return scene;
}

ShowcaseScene* ShowcaseScene::create() {
    return createAutoreleased<ShowcaseScene>();
}

bool ShowcaseScene::init() {
    if (!Layer::init()) return false;
    // This has to come before the sprites below, since they are looked up by frame name in the
    // sheets it loads.
    loadResources();
    const Size win = Director::getInstance()->getWinSize();
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();

    // The layer's children are stacked by z order: this colour at -2, the dirt at -1, the panel at
    // 1, the batch at 2, counter and moving sprites at 3, particles at 4, the title at 5, hint and
    // buttons at 6.
    addChild(LayerColor::create(Color4B(92, 170, 230, 255)), -2);
    if (Sprite* dirt = Sprite::create(Config::getInstance()->convertFilename(GameAssets::kDirtBackground))) {
        dirt->setAnchorPoint(Vec2(0.5f, 0.0f));
        dirt->setPosition(win.width / 2, 0);
        // Only the width is stretched to the window; the height stays as it is. A picture 320
        // points wide in a 640 point window gets a horizontal scale of 2.
        dirt->setScaleX(win.width / dirt->getContentSize().width);
        dirt->setOpacity(160);
        addChild(dirt, -1);
    }

    if (LabelTTF* title = LabelTTF::create("Engine showcase", kDisplayFont, 56)) {
        title->setPosition(win.width / 2, win.height - 60);
        title->setColor(Color3B(255, 230, 60));
        LabelTTF* shadow = LabelTTF::create("Engine showcase", kDisplayFont, 56);
        shadow->setColor(Color3B(60, 30, 10));
        // Anchored at its lower left corner, the shadow lines up with the title's own corner, so
        // (3, -3) moves it 3 points right and 3 down. As a child at z -1 it is drawn behind the
        // title and pulses with it.
        shadow->setAnchorPoint(Vec2(0, 0));
        shadow->setPosition(3, -3);
        title->addChild(shadow, -1);
        addChild(title, 5);
        title->runAction(RepeatForever::create(Sequence::create(EaseInOut::create(ScaleTo::create(0.8f, 1.06f), 2.0f),
                                                                EaseInOut::create(ScaleTo::create(0.8f, 1.0f), 2.0f))));
    }

    // Nine-slice panel with loose sprites of the hero's parts.
    if (Scale9Sprite* panel = GUIFactory::getInstance()->createSprite(GUIFactory::kObjectiveBack)) {
        panel->setContentSize(Size(560, 250));
        panel->setPosition(win.width / 2, win.height - 250);
        addChild(panel, 1);
        const char* parts[] = {"head.png", "torso.png", "pelvis.png", "leg_up.png", "hippie_head.png", "et_head.png"};
        // Six parts at steps of 88 run from x = 60 to x = 500, which leaves 60 points at both ends
        // of the 560 point panel.
        float x = 60;
        for (const char* name : parts) {
            Sprite* part = Sprite::createWithSpriteFrameName(name);
            // Skipping before x advances lets the following parts close up, so a missing frame
            // leaves no gap.
            if (!part) continue;
            part->setPosition(x, 125);
            panel->addChild(part);
            // The two turns are relative and cancel out (+15, then -15), so the part does not
            // drift however often the sequence repeats.
            part->runAction(
                RepeatForever::create(Sequence::create(EaseInOut::create(RotateBy::create(1.0f, 15), 2.0f),
                                                       EaseInOut::create(RotateBy::create(1.0f, -15), 2.0f))));
            x += 88;
        }
    }

    // One batch node: spinning coins of three colours and the five letters, one draw call.
    if (SpriteFrame* coinFrame = frames.spriteFrameByName(Coin::kNormalFrame)) {
        // A batch node draws from one texture, here the coin frame's, so the coins and letters
        // added to it must come from that same sheet. Without the coin frame the letters are left
        // out too. The capacity of 16 covers the 8 sprites at most.
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(coinFrame->getTexture(), 16);
        addChild(batch, 2);
        const int coins[] = {Coin::Normal, Coin::Blue, Coin::Red};
        for (int i = 0; i < 3; ++i) {
            std::vector<SpriteFrame*> spin;
            for (int f = 1; f <= 5; ++f) {
                char name[64];
                std::snprintf(name, sizeof name, Coin::kSpinFrameFormat, Coin::baseNameForType(coins[i]), f);
                if (SpriteFrame* frame = frames.spriteFrameByName(name)) spin.push_back(frame);
            }
            // An empty list must not get further: front() needs an element, and the rotation below
            // takes a remainder by the list's size.
            if (spin.empty()) continue;
            Sprite* coin = Sprite::createWithSpriteFrame(spin.front());
            coin->setPosition(110.0f + 70.0f * static_cast<float>(i), win.height - 450);
            // Each coin starts its turn at another frame, so the three spin out of step.
            std::rotate(spin.begin(), spin.begin() + (i * 2) % static_cast<int>(spin.size()), spin.end());
            // The sprite was made with the frame that was first before the rotation, so it is set
            // again to match the animation's start. With all five frames the coins start 0, 2 and
            // 4 frames in.
            coin->setDisplayFrame(spin.front());
            coin->runAction(RepeatForever::create(Animate::create(Animation::createWithSpriteFrames(spin, 0.1f))));
            batch->addChild(coin);
        }
        const char* letters = BlixoLettersManager::kWord;
        for (int i = 0; i < 5; ++i) {
            char name[32];
            std::snprintf(name, sizeof name, BlixoLetter::kFrameFormat, letters[i]);
            Sprite* letter = Sprite::createWithSpriteFrameName(name);
            if (!letter) continue;
            const float place = static_cast<float>(i);
            letter->setPosition(350.0f + 55.0f * place, win.height - 450);
            // The two delays add up to 0.75 seconds for each letter, so every cycle lasts 0.6 +
            // 0.4 + 0.75 = 1.75 seconds and the wave keeps its 0.15 second stagger. The moves of
            // +30 and -30 bring the letter back to its starting height.
            letter->runAction(RepeatForever::create(Sequence::create(
                DelayTime::create(0.15f * place), EaseBounceOut::create(MoveBy::create(0.6f, Vec2(0, 30))),
                EaseIn::create(MoveBy::create(0.4f, Vec2(0, -30)), 2.0f), DelayTime::create(0.75f - 0.15f * place))));
            batch->addChild(letter);
        }
    }

    // A bitmap-font counter that changes every frame.
    if (LabelBMFont* counter =
            LabelBMFont::create("=0", Config::getInstance()->convertFilename(GameAssets::kBitmapFont))) {
        // Anchored at its right edge, the number grows to the left as it gains digits and stays 40
        // points from the window's side.
        counter->setAnchorPoint(Vec2(1.0f, 0.5f));
        counter->setPosition(win.width - 40, win.height - 530);
        addChild(counter, 3);
        // Kept for update(), which rewrites the text and skips it when no counter was made.
        mCounter = counter;
        if (Sprite* icon = Sprite::createWithSpriteFrameName(Coin::kNormalFrame)) {
            icon->setAnchorPoint(Vec2(1.0f, 0.5f));
            icon->setPosition(win.width - 200, win.height - 530);
            addChild(icon, 3);
        }
    }

    // Eased motions: a hero head sliding with in-out, and elastic pop-ins.
    if (Sprite* head = Sprite::createWithSpriteFrameName("head_hurt.png")) {
        head->setPosition(80, win.height - 610);
        addChild(head, 3);
        head->runAction(RepeatForever::create(
            Sequence::create(EaseInOut::create(MoveTo::create(1.5f, Vec2(win.width - 320, win.height - 610)), 3.0f),
                             EaseInOut::create(MoveTo::create(1.5f, Vec2(80, win.height - 610)), 3.0f))));
    }
    if (Sprite* heart = Sprite::createWithSpriteFrameName("ui_heart_continue.png")) {
        heart->setPosition(win.width - 90, win.height - 610);
        addChild(heart, 3);
        // One beat takes 0.4 + 0.125 + 0.4 + 0.2 = 1.125 seconds and ends at full scale.
        heart->runAction(RepeatForever::create(
            Sequence::create(EaseElasticOut::create(ScaleTo::create(0.4f, 0.8f), 0.5f), DelayTime::create(0.125f),
                             EaseElasticOut::create(ScaleTo::create(0.4f, 1.0f), 0.5f), DelayTime::create(0.2f))));
    }

    // An endless sparkle fountain.
    if (SpriteFrame* sparkle = frames.spriteFrameByName(ParticlePresets::kSparkleFrame)) {
        // Room for 120 particles is enough for the settings below: 60 a second living at most 1.6
        // + 0.3 = 1.9 seconds makes about 114 alive at once.
        ParticleSystemQuad* fountain = ParticleSystemQuad::create(120);
        // The sparkle is one part of a larger sheet, so its rectangle is passed along with the
        // texture.
        fountain->setTextureWithRect(sparkle->getTexture(), sparkle->getRect());
        fountain->setDuration(ParticleSystem::kDurationInfinity);
        fountain->setEmissionRate(60);
        fountain->setLife(1.6f);
        fountain->setLifeVar(0.3f);
        fountain->setAngle(90);
        fountain->setAngleVar(25);
        fountain->setSpeed(260);
        fountain->setSpeedVar(60);
        // Gravity pulls against the upward launch: at the mean speed of 260, a particle shot
        // straight up climbs for about 0.8 seconds, some 106 points, and then falls.
        fountain->setGravity(Vec2(0, -320));
        fountain->setStartSize(26);
        fountain->setStartSizeVar(8);
        fountain->setEndSize(ParticleSystem::kStartSizeEqualToEndSize);
        fountain->setStartColor(Color4F(1.0f, 0.95f, 0.5f, 1.0f));
        // The end colour has zero alpha, so particles fade out instead of vanishing abruptly.
        fountain->setEndColor(Color4F(1.0f, 0.4f, 0.2f, 0.0f));
        fountain->setPosVar(Vec2(20, 0));
        fountain->setPosition(win.width / 2, 250);
        addChild(fountain, 4);
    }

    // Buttons that react to the mouse: shrink when pressed, click, and act.
    MenuItemSprite* popupButton =
        makeButton("go_btn_play.png", [] { Director::getInstance()->pushScene(ShowcasePopup::scene()); });
    // This button and the next only raise mTaps; the new total shows when update() next writes the
    // counter.
    MenuItemSprite* storeButton = makeButton("go_btn_store.png", [this] { mTaps += 100; });
    MenuItemSprite* scoreButton = makeButton("go__btn_leader.png", [this] { mTaps += 10; });
    // Buttons whose frame was missing are null and are left out here, so the alignment spaces only
    // those that exist.
    std::vector<MenuItem*> items;
    for (MenuItemSprite* item : {popupButton, storeButton, scoreButton})
        if (item) items.push_back(item);
    Menu* menu = Menu::createWithItems(items);
    menu->alignItemsHorizontallyWithPadding(30);
    menu->setPosition(win.width / 2, 110);
    addChild(menu, 6);

    if (LabelTTF* hint = LabelTTF::create("Press a button; the first opens a pop-up", kDisplayFont, 26)) {
        hint->setPosition(win.width / 2, win.height - 112);
        addChild(hint, 6);
    }

    AudioManager::getInstance()->playMusic("menu", 0);
    scheduleUpdate();
    return true;
}

void ShowcaseScene::update(float dt) {
    mElapsed += dt;
    if (mCounter) {
        char text[32];
        // The number is the elapsed time at 25 a second, cut to a whole number, plus the taps.
        // After 2.5 seconds and one press of the store button it is 62 + 100, shown as "=162".
        std::snprintf(text, sizeof text, "=%d", static_cast<int>(mElapsed * 25.0f) + mTaps);
        mCounter->setString(text);
    }
    // Frame times rarely add up to exactly the delay, hence the comparison with >=, and the flag
    // keeps the pop-up from opening by itself again on later frames.
    if (!mAutoPopupShown && mElapsed >= kAutoPopupDelay) {
        mAutoPopupShown = true;
        Scene* popup = ShowcasePopup::scene();
        // The closing timer runs on the pop-up's scene, because this layer is frozen while the
        // pop-up covers it. A pop-up opened from the button gets no such timer and stays until it
        // is closed by hand.
        popup->runAction(
            Sequence::create(DelayTime::create(kAutoPopupTime), CallFunc::create([] { ShowcasePopup::closePopup(); })));
        Director::getInstance()->pushScene(popup);
    }
}
