// The state dump's "focused": the name of the button the keyboard focus is on, as the buttons
// list names it, on the real main menu.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/desktop/StateDump.h"
#include "engine/menu/MenuFocus.h"
#include "screens/MainMenuScene.h"
#include "tests/screens/GameScreensFixture.h"

namespace {

using FocusedButtonDumpTest = GameScreensFixture;

TEST_F(FocusedButtonDumpTest, NamesTheFocusedButtonAsTheButtonsListDoesAndIsNullWithoutAFocus) {
    show(MainMenuScene::scene());
    runFrames(60);
    engine::MenuFocus& focus = *director()->getMenuFocus();
    nlohmann::json state = dumpState(61, false);
    ASSERT_TRUE(state.contains("focused"));
    EXPECT_TRUE(state["focused"].is_null());
    EXPECT_EQ(state["buttons"].size(), 5u) << "the buttons list stays as it was";

    focus.move(engine::FocusDirection::Down);
    EXPECT_EQ(dumpState(61, false)["focused"], "go_btn_play.png");
    focus.move(engine::FocusDirection::Down);
    EXPECT_EQ(dumpState(61, false)["focused"], "btn_store") << "a caption button by its text key";
    focus.clear();
    EXPECT_TRUE(dumpState(61, false)["focused"].is_null());
}

}  // namespace
