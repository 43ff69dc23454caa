// The main menu: its landscape and buttons, the entry and exit animations, the best score, the
// exit question on the back key, play leading to the run through the fade, options pushed above
// it, and the notices of the buttons that need a connection.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "blixo/BuildSettings.h"
#include "engine/label/LabelTTF.h"
#include "engine/menu/Menu.h"
#include "engine/sprite/Sprite.h"
#include "engine/transition/TransitionFade.h"
#include "progression/ScoreManager.h"
#include "run/Game.h"
#include "screens/MainMenuScene.h"
#include "screens/OptionsScene.h"
#include "tests/screens/GameScreensFixture.h"
#include "ui/FMButton.h"
#include "ui/MessageBox.h"

namespace {

// Drives the main menu with taps and back keys and checks what lies on the scene stack after a
// counted number of frames. A test shows the menu, usually lets the buttons grow in, acts, and
// then runs at least one frame, because a pushed or replaced scene takes its place during a frame.
// Buttons are addressed by index: 0 play, 1 scores, 2 options, 3 store, 4 more games. The best
// score comes from the shared Config and ScoreManager, which the tests feed directly.
class MainMenuSceneTest : public GameScreensFixture {
protected:
    MainMenuScene* showMenu() {
        show(MainMenuScene::scene());
        MainMenuScene* menu = topLayer<MainMenuScene>();
        // EXPECT and not ASSERT, because the fatal form returns without a value and does not
        // compile in a function that has a result.
        EXPECT_NE(menu, nullptr);
        return menu;
    }
    /// Lets the buttons grow in (the longest wait is 0.3 s, the growth 0.25 s).
    void runEntry() { runFrames(40); }
    // Gives null for an index past the end instead of reading outside the vector.
    FMButton* button(MainMenuScene* menu, std::size_t index) {
        return index < menu->getButtons().size() ? menu->getButtons()[index] : nullptr;
    }
};

TEST_F(MainMenuSceneTest, FiveButtonsStandOnTheCliffAroundPlayAndGrowInAfterTheEntry) {
    MainMenuScene* menu = showMenu();
    ASSERT_EQ(menu->getButtons().size(), 5u);
    FMButton* play = button(menu, 0);
    // Positions and content sizes do not depend on the scale, so the layout can be checked before
    // the buttons have grown.
    const engine::Vec2 p = play->getPosition();
    const engine::Size ps = play->getContentSize();
    EXPECT_FLOAT_EQ(p.x, 320.0f);
    // Scores and options at 0.6 of play's width plus half their own beside it, 0.15 lower.
    const engine::Size ss = button(menu, 1)->getContentSize();
    // With play 200 wide and scores 100 wide, the centre of scores is at 320 - 120 - 50 = 150,
    // which leaves a gap of 20 between the two.
    EXPECT_FLOAT_EQ(button(menu, 1)->getPositionX(), p.x - 0.6f * ps.width - 0.5f * ss.width);
    EXPECT_FLOAT_EQ(button(menu, 2)->getPositionX(),
                    p.x + 0.6f * ps.width + 0.5f * button(menu, 2)->getContentSize().width);
    EXPECT_FLOAT_EQ(button(menu, 1)->getPositionY(), p.y - 0.15f * ps.height);
    // Store and more games in a column below play.
    const float storeY = p.y - 0.7f * ps.height - 0.5f * button(menu, 3)->getContentSize().height;
    EXPECT_FLOAT_EQ(button(menu, 3)->getPositionY(), storeY);
    EXPECT_FLOAT_EQ(button(menu, 3)->getPositionX(), p.x - 0.08f * button(menu, 3)->getContentSize().width);
    // The same pattern one step further: 0.7 of the store button's height plus half of this
    // button's own.
    EXPECT_FLOAT_EQ(button(menu, 4)->getPositionY(), storeY - 0.7f * button(menu, 3)->getContentSize().height -
                                                         0.5f * button(menu, 4)->getContentSize().height);
    // The caption is a child of the button, found by its tag 0.
    auto* moreGamesCaption = dynamic_cast<engine::LabelTTF*>(button(menu, 4)->getChildByTag(0));
    ASSERT_NE(moreGamesCaption, nullptr);
    EXPECT_EQ(moreGamesCaption->getString(), "More Games");
    EXPECT_EQ(moreGamesCaption->getColor(), engine::Color3B(236, 13, 13));
    EXPECT_EQ(menu->getStars().size(), 15u);
    for (engine::Sprite* star : menu->getStars()) EXPECT_EQ(star->numberOfRunningActions(), 1u) << "twinkling";

    EXPECT_TRUE(menu->getMenu()->isTouchEnabled()) << "touches at once, while the buttons grow";
    // The last button is ready after 0.3 + 0.25 = 0.55 s, which is 33 frames at 60 a second; 40
    // leave a few to spare.
    runEntry();
    for (FMButton* b : menu->getButtons()) EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
}

TEST_F(MainMenuSceneTest, TheBestScoreShowsOnceItIsAtLeastOne) {
    MainMenuScene* menu = showMenu();
    EXPECT_EQ(menu->getHiscoreLabel(), nullptr) << "no best score: the bottom stays empty";
    // A best of 0 counts as none, so reporting it does not create the label.
    Config::getInstance()->updateHiscore(0);
    runFrames(1);
    EXPECT_EQ(menu->getHiscoreLabel(), nullptr);
    Config::getInstance()->updateHiscore(120);
    runFrames(1);
    engine::LabelTTF* label = menu->getHiscoreLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getString(), "Best: 120");
    EXPECT_EQ(label->getColor(), engine::Color3B(255, 255, 0));
    EXPECT_FLOAT_EQ(label->getPositionX(), 320.0f);
    EXPECT_FLOAT_EQ(label->getPositionY(), 0.0f);
    // A later best changes the text of the existing label, which is why the pointer is compared as
    // well.
    Config::getInstance()->updateHiscore(300);
    runFrames(1);
    EXPECT_EQ(menu->getHiscoreLabel(), label) << "created once";
    EXPECT_EQ(label->getString(), "Best: 300");
}

TEST_F(MainMenuSceneTest, TheBestScoreShownIsTheBestKnownOnTheDeviceEvenWhileItWaitsForTheService) {
    // Submitted before the menu is built, and no best has been reported to Config, so the label
    // can have its number only from the waiting score.
    ScoreManager::getInstance()->submitScore(blixo::settings::kLeaderboardId, 640);
    ASSERT_EQ(ScoreManager::getInstance()->getPendingCount(), 1) << "no score service here: the score waits";
    MainMenuScene* menu = showMenu();
    ASSERT_NE(menu->getHiscoreLabel(), nullptr);
    EXPECT_EQ(menu->getHiscoreLabel()->getString(), "Best: 640");
    // The label shows the larger of the two sources: 640 against 500 stays 640, and 800 below
    // takes over.
    Config::getInstance()->updateHiscore(500);
    runFrames(1);
    EXPECT_EQ(menu->getHiscoreLabel()->getString(), "Best: 640") << "a lower reported best does not hide it";
    Config::getInstance()->updateHiscore(800);
    runFrames(1);
    EXPECT_EQ(menu->getHiscoreLabel()->getString(), "Best: 800");
}

TEST_F(MainMenuSceneTest, TheBackKeyAsksWhetherToQuitAndItsOwnBackKeyAnswersNo) {
    MainMenuScene* menu = showMenu();
    runEntry();
    pressBack();
    runFrames(1);
    MessageBox* question = topLayer<MessageBox>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getTitle(), "Quit?");
    EXPECT_EQ(question->getText(), "Do you really want\nto quit the game?");
    ASSERT_EQ(question->getButtons().size(), 2u);
    // Index 1 is the "no" button, so the back key and a tap on "no" give the same answer.
    EXPECT_EQ(question->getBackButtonIndex(), 1);
    // The box takes input only after 0.5 s, or 30 frames; an earlier back key would not answer it.
    runFrames(32);
    pressBack();
    runFrames(10);
    EXPECT_EQ(topLayer<MainMenuScene>(), menu) << "no: the game goes on";
    EXPECT_FALSE(director()->isEndRequested());

    pressBack();
    // One frame to bring the box up and 32 until it takes touches.
    runFrames(33);
    question = topLayer<MessageBox>();
    ASSERT_NE(question, nullptr);
    // Index 0 is "yes". The end is requested during the tap itself, so no frame is needed before
    // the check.
    tap(question->getButtons()[0].item.get());
    EXPECT_TRUE(director()->isEndRequested()) << "yes ends the game";
}

TEST_F(MainMenuSceneTest, PlayShrinksTheButtonsAndFadesToTheRun) {
    MainMenuScene* menu = showMenu();
    runEntry();
    tap(button(menu, 0));
    EXPECT_FALSE(menu->getMenu()->isTouchEnabled());
    // The menu is still on top while its buttons shrink, so the key does reach it and has to be
    // ignored there.
    pressBack();
    runFrames(1);
    EXPECT_EQ(topLayer<MessageBox>(), nullptr) << "no exit question while leaving";
    // With the frame above that makes 9 frames, 0.15 s, by which time the shrinking has given way
    // to the fade.
    runFrames(8);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director()->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    EXPECT_EQ(fade->getColor(), engine::Color3B::black());
    // The 0.5 s fade takes 30 frames. The stack then holds one scene, because the run replaces the
    // menu.
    runFrames(32);
    EXPECT_NE(topLayer<Game>(), nullptr);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_TRUE(Config::getInstance()->isMusicFading()) << "the menu music fades once the menu is gone";
}

TEST_F(MainMenuSceneTest, OptionsComeAboveTheMenuWhichTakesTouchesAgainOnReturn) {
    MainMenuScene* menu = showMenu();
    runEntry();
    // A copy of the pointers, so the comparison after the return tells the same sprites from newly
    // built ones.
    const std::vector<engine::Sprite*> stars = menu->getStars();
    tap(button(menu, 2));
    runFrames(1);
    ASSERT_NE(topLayer<OptionsScene>(), nullptr);
    // Index 0 is the bottom of the stack: the menu stays there while the options are open.
    EXPECT_EQ(layerOf<MainMenuScene>(0), menu);
    runFrames(35);
    pressBack();
    runFrames(10);
    ASSERT_EQ(topLayer<MainMenuScene>(), menu);
    EXPECT_EQ(menu->getStars(), stars) << "the sky is not built again";
    EXPECT_TRUE(menu->getMenu()->isTouchEnabled());
    for (FMButton* b : menu->getButtons()) EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    // The music fades when the menu is left for good, not when a screen merely covers it.
    EXPECT_FALSE(Config::getInstance()->isMusicFading());
}

TEST_F(MainMenuSceneTest, ScoresAndMoreGamesWithoutAConnectionShowTheNoConnectionNotice) {
    MainMenuScene* menu = showMenu();
    runEntry();
    // Scores and more games. The notice is closed at the end of each round, so the next tap finds
    // the menu on top again.
    for (std::size_t index : {1u, 4u}) {
        SCOPED_TRACE(index);
        tap(button(menu, index));
        runFrames(1);
        MessageBox* notice = topLayer<MessageBox>();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getTitle(), "No Connection");
        ASSERT_EQ(notice->getButtons().size(), 1u);
        runFrames(32);
        pressBack();
        runFrames(10);
        ASSERT_EQ(topLayer<MainMenuScene>(), menu);
    }
}

// A slow frame hands over the taps made meanwhile together: a double tap on a button (and a back
// key with it) opens that button's screen once, whether it is pushed at once (options, store) or
// as a notice that comes up at the scheduler's next run (scores without a connection).
TEST_F(MainMenuSceneTest, TapsDeliveredInOneFrameOpenOneScreen) {
    struct Case {
        std::size_t button;
        const char* opens;
    };
    const Case cases[] = {{2, "the options"}, {3, "the store"}, {1, "the no-connection notice"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        MainMenuScene* menu = showMenu();
        runEntry();
        tap(button(menu, c.button));
        tap(button(menu, c.button));
        pressBack();
        runFrames(2);
        EXPECT_EQ(stackSize(), 2u) << "one screen above the menu";
        EXPECT_EQ(layerOf<MainMenuScene>(0), menu);
    }
}

}  // namespace
