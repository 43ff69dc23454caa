// The start-up screen in the real frame loop: what it loads before the logos, where the logos
// sit, and its timeline up to the hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/base/RGBAProtocol.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/transition/TransitionFade.h"
#include "screens/InitScene.h"
#include "screens/MainMenuScene.h"
#include "tests/screens/ScreensFixture.h"
#include "tests/support/HeadlessGL.h"
#include "ui/RGBANode.h"

namespace {

// Builds the start-up screen on an offscreen GL context and checks what creating it touches, how
// its children are laid out, and how it changes as frames run. The first two tests call create()
// and run no frame, so they see the screen as built; the third gives a whole scene to the director
// and moves through time with runFrames. The wallet, language, powerup and button-sound state
// shared by the program tells whether the services have started. The GL context has to exist
// before a screen is made and to outlive its nodes, which fixes the order in SetUp and TearDown.
class InitSceneTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        // A failed assertion here skips the test body, but TearDown still runs, so it has to cope
        // with a context that did not come up.
        mGL = std::make_unique<testsupport::HeadlessGL>(640, 960);
        ASSERT_TRUE(mGL->ok()) << "no offscreen GL context";
    }
    void TearDown() override {
        // The director and the autorelease pool let go of their nodes while the GL context still
        // exists, since freeing textures needs one. The base fixture, set up first, is taken down
        // last.
        engine::Director::getInstance()->end();
        engine::AutoreleasePool::getInstance().clear();
        mGL.reset();
        ScreensFixture::TearDown();
    }

    /// The services of Config::init have started (the buttons' sound is its fourth step).
    static bool servicesStarted() { return FMButton::getDefaultActivateSound() == "menu_button"; }

    // Looks at direct children in their order and returns the first whose dynamic type is T or
    // derives from it, or null. The parent must not be null.
    template <class T>
    static T* childOfType(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren())
            if (auto* found = dynamic_cast<T*>(child)) return found;
        return nullptr;
    }
    // A node without the opacity interface reads as 0, the same as an invisible one.
    static std::uint8_t opacityOf(engine::Node* node) {
        auto* rgba = dynamic_cast<engine::RGBAProtocol*>(node);
        return rgba ? rgba->getOpacity() : 0;
    }
    /// The layer of the running scene, or null (during a transition there is none of type T).
    template <class T>
    static T* runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene ? childOfType<T>(scene) : nullptr;
    }

    std::unique_ptr<testsupport::HeadlessGL> mGL;
};

TEST_F(InitSceneTest, OnlyPathsSheetsAndSoundsLoadBeforeTheLogosAndTheLogoSoundPlaysEvenWhenMuted) {
    // These entries are there to be ignored: had the screen read them, the mute switch would be on
    // and the wallet would hold 40 at the checks below.
    storeEntries({{"SFXMuted", "1"}, {"CoinAmount", "40"}});
    ASSERT_NE(InitScene::create(), nullptr);

    // take() hands over the calls recorded so far and starts a new record.
    const std::vector<std::string> calls = mAudio->take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "effect.forget logo.wav"), calls.end())
        << "the logo sound plays before the saved switch is read";
    EXPECT_FALSE(audio()->getEffectTable().empty()) << "the sound catalogue is loaded";
    const auto& paths = engine::FileUtils::getInstance().getSearchPaths();
    // Compared as a whole, so an extra path or a different order fails too.
    EXPECT_EQ(paths, (std::vector<std::string>{"audio_android", "audio_android/sfx"}));
    EXPECT_FALSE(servicesStarted());
    EXPECT_FALSE(audio()->getSFXMute());
    EXPECT_EQ(CoinManager::getInstance()->getCoinAmount(), 0) << "the wallet is read only after the logos";
    EXPECT_EQ(LanguageManager::getInstance()->getLanguageId(), "");
    EXPECT_EQ(PowerupManager::getInstance()->getPowerup(0), nullptr);
}

TEST_F(InitSceneTest, LogosSitCentredAndInTheLowerRightCornerInvisibleAtFirst) {
    InitScene* screen = InitScene::create();
    ASSERT_NE(screen, nullptr);
    const engine::Size window = engine::Director::getInstance()->getWinSize();

    auto* white = childOfType<engine::LayerColor>(screen);
    ASSERT_NE(white, nullptr);
    // Below the default order of 0, so the white is drawn behind the logos.
    EXPECT_EQ(white->getZOrder(), -1);
    EXPECT_EQ(white->getColor(), engine::Color3B::white());
    EXPECT_EQ(white->getOpacity(), 0);

    auto* logos = childOfType<RGBANode>(screen);
    ASSERT_NE(logos, nullptr);
    EXPECT_EQ(logos->getPosition(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(logos->getAnchorPoint(), engine::Vec2(0.0f, 0.0f));
    EXPECT_EQ(logos->getOpacity(), 0);
    ASSERT_EQ(logos->getChildrenCount(), 2u);
    // The two are told apart by index, so the order in which the screen adds them matters here.
    engine::Node* splash = logos->getChildren()[0];
    engine::Node* credit = logos->getChildren()[1];
    EXPECT_EQ(splash->getPosition(), engine::Vec2(window.width / 2.0f, window.height / 2.0f));
    EXPECT_EQ(splash->getContentSize(), engine::Size(640.0f, 960.0f)) << "the high-definition splash";
    // An anchor outside 0 to 1 acts as a margin that scales with the image. Placed at the window's
    // right edge, the image ends 0.2 of its width before that edge and starts 0.15 of its height
    // above the bottom: 100 wide in a 640 window, it ends at 640 - 120 + 100 = 620.
    EXPECT_EQ(credit->getAnchorPoint(), engine::Vec2(1.2f, -0.15f));
    EXPECT_EQ(credit->getPosition(), engine::Vec2(window.width, 0.0f));
    EXPECT_GT(credit->getContentSize().width, 0.0f);
    EXPECT_EQ(opacityOf(splash), 0);
    EXPECT_EQ(opacityOf(credit), 0);
}

TEST_F(InitSceneTest, TimelineFadesInShowsTheLogosThenStartsTheServicesAndHandsOver) {
    engine::Scene* first = InitScene::scene();
    ASSERT_NE(first, nullptr);
    engine::Director::getInstance()->runWithScene(first);
    // One frame lets the director take up the scene before its layer is looked up.
    runFrames(1);
    InitScene* screen = runningLayer<InitScene>();
    ASSERT_NE(screen, nullptr);
    auto* white = childOfType<engine::LayerColor>(screen);
    auto* logos = childOfType<RGBANode>(screen);

    runFrames(9);  // 0.15 s
    EXPECT_GT(white->getOpacity(), 0);
    EXPECT_LT(white->getOpacity(), 255);
    EXPECT_EQ(logos->getOpacity(), 0) << "the logos wait 0.25 s";
    // The logos are now about 0.07 s past their wait, so their fade has begun but not ended, while
    // the white is already complete.
    runFrames(10);  // 0.32 s
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_GT(logos->getOpacity(), 0);
    EXPECT_LT(logos->getOpacity(), 255);
    runFrames(20);  // 0.65 s
    EXPECT_EQ(logos->getOpacity(), 255);
    EXPECT_EQ(opacityOf(logos->getChildren()[1]), 255) << "the container passes its opacity on";

    // Together with the next step this brackets the hand-over: not yet after these frames, done
    // ten frames (a sixth of a second) later.
    runFrames(165);  // 3.42 s
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), first);
    EXPECT_FALSE(servicesStarted());

    runFrames(10);  // 3.58 s
    EXPECT_TRUE(servicesStarted());
    // While the fade runs, the transition itself is the running scene, so the menu has to be
    // looked for in its incoming scene.
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::getInstance()->getRunningScene());
    ASSERT_NE(fade, nullptr) << "the hand-over runs through a fade";
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(fade->getColor(), engine::Color3B::white());
    ASSERT_NE(fade->getInScene(), nullptr);
    EXPECT_NE(childOfType<MainMenuScene>(fade->getInScene()), nullptr) << "the main menu is next";

    // 30 frames at 60 a second cover the 0.5 s fade. A stack of one shows that the menu replaced
    // the start-up screen instead of being pushed above it.
    runFrames(30);  // 4.08 s
    EXPECT_NE(runningLayer<MainMenuScene>(), nullptr);
    EXPECT_EQ(engine::Director::getInstance()->getSceneStack().size(), 1u);
}

}  // namespace
