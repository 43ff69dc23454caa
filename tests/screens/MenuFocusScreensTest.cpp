// The keyboard focus on the game's own screens: the order it goes through the main menu's
// buttons, that every button of the main menu, pause, game-over and store screens can be
// reached with the arrows alone and no button of a covered screen can, and that activating a
// focused button does what tapping it does.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/menu/Menu.h"
#include "engine/menu/MenuFocus.h"
#include "engine/menu/MenuItem.h"
#include "run/Game.h"
#include "screens/GameOverScene.h"
#include "screens/MainMenuScene.h"
#include "screens/OptionsScene.h"
#include "screens/PauseScene.h"
#include "screens/StoreScene.h"
#include "tests/screens/GameScreensFixture.h"
#include "ui/FMButton.h"

namespace {

using engine::FocusDirection;
using engine::MenuItem;

/// Frames a focused press is held before its release and activation.
const int kPressFrames = static_cast<int>(std::lround(engine::MenuFocus::kPressSeconds * 60.0f));
/// Frames for the main menu's buttons to grow in, the pause screen's entry, the game-over panel
/// to land and the store to slide in (each with room to spare).
constexpr int kEntryFrames = 60;

class MenuFocusScreensTest : public GameScreensFixture {
protected:
    static engine::MenuFocus& focus() { return *director()->getMenuFocus(); }

    /// Every button the arrows reach from the first focus, breadth first over the four moves.
    static std::set<MenuItem*> reachableByArrows() {
        std::set<MenuItem*> seen;
        std::vector<std::vector<FocusDirection>> paths = {{FocusDirection::Down}};
        for (std::size_t next = 0; next < paths.size(); ++next) {
            focus().clear();
            for (FocusDirection d : paths[next]) focus().move(d);
            MenuItem* at = focus().getFocusedItem();
            if (!at || !seen.insert(at).second) continue;
            for (FocusDirection d :
                 {FocusDirection::Up, FocusDirection::Down, FocusDirection::Left, FocusDirection::Right}) {
                std::vector<FocusDirection> path = paths[next];
                path.push_back(d);
                paths.push_back(path);
            }
        }
        focus().clear();
        return seen;
    }
    /// True when `item` belongs to the subtree of `root`.
    static bool inside(const engine::Node* item, const engine::Node* root) {
        for (const engine::Node* node = item; node; node = node->getParent())
            if (node == root) return true;
        return false;
    }
    /// Checks that the arrows reach exactly the focusable buttons, that there are `count` of
    /// them and that each lies in `screen`.
    static void expectEveryButtonReachable(const engine::Node* screen, std::size_t count) {
        const std::vector<MenuItem*> focusable = focus().focusableItems();
        EXPECT_EQ(focusable.size(), count);
        for (MenuItem* item : focusable) EXPECT_TRUE(inside(item, screen)) << "a button of the screen below";
        EXPECT_EQ(reachableByArrows(), std::set<MenuItem*>(focusable.begin(), focusable.end()));
    }
    std::vector<std::string> clicks() {
        std::vector<std::string> played = testsupport::playedEffectFiles(mAudio->take());
        std::vector<std::string> clicksOnly;
        for (const std::string& file : played)
            if (file.find("menu_button") != std::string::npos) clicksOnly.push_back(file);
        return clicksOnly;
    }
};

TEST_F(MenuFocusScreensTest, TheMainMenuStartsOnPlayAndTheArrowsGoWhereTheButtonsStand) {
    show(MainMenuScene::scene());
    runFrames(kEntryFrames);
    auto* menu = topLayer<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    const std::vector<FMButton*>& buttons = menu->getButtons();
    ASSERT_EQ(buttons.size(), 5u);
    // Play in the middle, scores to its left, options to its right, store and more games below.
    const std::vector<std::pair<FocusDirection, std::size_t>> steps = {
        {FocusDirection::Right, 0}, {FocusDirection::Left, 1}, {FocusDirection::Left, 1}, {FocusDirection::Right, 0},
        {FocusDirection::Right, 2}, {FocusDirection::Down, 3}, {FocusDirection::Down, 4}, {FocusDirection::Down, 4},
        {FocusDirection::Up, 3},    {FocusDirection::Up, 0},   {FocusDirection::Up, 0},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        focus().move(steps[i].first);
        EXPECT_EQ(focus().getFocusedItem(), buttons[steps[i].second]) << "step " << i;
    }
    expectEveryButtonReachable(menu, buttons.size());
}

TEST_F(MenuFocusScreensTest, ActivatingTheFocusedOptionsButtonClicksAndPushesTheOptionsScreen) {
    show(MainMenuScene::scene());
    runFrames(kEntryFrames);
    auto* menu = topLayer<MainMenuScene>();
    ASSERT_NE(menu, nullptr);
    mAudio->take();
    focus().move(FocusDirection::Down);
    focus().move(FocusDirection::Right);
    ASSERT_EQ(focus().getFocusedItem(), menu->getButtons()[2]);
    ASSERT_TRUE(focus().activate());
    runFrames(kPressFrames);
    EXPECT_EQ(clicks().size(), 1u) << "the button's click, once";
    runFrames(1);
    ASSERT_NE(topLayer<OptionsScene>(), nullptr);
    EXPECT_EQ(stackSize(), 2u);
    EXPECT_EQ(focus().getFocusedItem(), nullptr) << "the new screen starts without a focus";
    runFrames(kEntryFrames);
    EXPECT_TRUE(focus().hasFocusable());
    for (MenuItem* item : focus().focusableItems())
        EXPECT_TRUE(inside(item, director()->getRunningScene())) << "nothing of the main menu below";
    pressBack();
    runFrames(kEntryFrames);
    EXPECT_EQ(topLayer<MainMenuScene>(), menu);
    EXPECT_EQ(focus().getFocusedItem(), nullptr);
    EXPECT_TRUE(menu->getButtons()[2]->isVisible());
    EXPECT_FLOAT_EQ(menu->getButtons()[2]->getSprite()->getScale(), 1.0f) << "released, not left pressed";
}

TEST_F(MenuFocusScreensTest, ThePauseScreenOffersItsOwnButtonsStartsOnResumeAndResumeGoesBackToTheRun) {
    Game& game = startRun();
    game.pressedPause(nullptr);
    runFrames(1);
    auto* pause = topLayer<PauseScene>();
    ASSERT_NE(pause, nullptr);
    runFrames(kEntryFrames);
    expectEveryButtonReachable(pause, pause->getButtons().size());
    focus().move(FocusDirection::Up);
    ASSERT_EQ(focus().getFocusedItem(), pause->getButtons()[0]) << "resume first";
    const float gameTime = game.getGameTime();
    ASSERT_TRUE(focus().activate());
    runFrames(kPressFrames + kEntryFrames);
    EXPECT_EQ(topLayer<Game>(), &game);
    EXPECT_EQ(stackSize(), 1u);
    EXPECT_GT(game.getGameTime(), gameTime) << "the run goes on";
}

TEST_F(MenuFocusScreensTest, TheGameOverAndStoreScreensButtonsAreAllReachableWithTheArrows) {
    show(engine::Scene::create());
    director()->pushScene(GameOverScene::scene(3, 4, 30, 56));
    runFrames(1);
    auto* gameOver = topLayer<GameOverScene>();
    ASSERT_NE(gameOver, nullptr);
    runFrames(kEntryFrames);
    const std::size_t gameOverButtons = focus().focusableItems().size();
    EXPECT_GE(gameOverButtons, 2u);
    expectEveryButtonReachable(gameOver, gameOverButtons);

    director()->pushScene(StoreScene::sceneWithTab(StoreScene::TabType::Powerups));
    runFrames(kEntryFrames);
    auto* store = topLayer<StoreScene>();
    ASSERT_NE(store, nullptr);
    // The characters tab, back, free coins and the three powerup rows (the open tab is disabled).
    expectEveryButtonReachable(store, 6u);
}

}  // namespace
