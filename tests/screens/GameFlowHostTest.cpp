// One scripted game through the desktop host, headless, seeded, on a fresh data folder: launch,
// main menu, play, the first run dies wedged between the walls, game over (the wallet holds the
// run's coins), play again, the item pop-up's ready, pause, options (music off), back, home
// (confirmed), main menu. The same script runs to each step's frame and the stack is checked
// there; the save store is printed at the end. A second script presses the back key on every
// screen and takes the window's focus away during a run.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "blixo/BuildSettings.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kSeed = "5";

/// The player's input, frame by frame.
std::string gameScript() {
    std::string script = "300 click go_btn_play.png\n";  // the main menu is up from frame 241
    for (int i = 0; i < 6; ++i) {                        // the first play's tutorial: six releases
        const int frame = 360 + 30 * i;
        script += std::to_string(frame) + " down 320 400\n" + std::to_string(frame + 12) + " up 320 400\n";
    }
    script += "560 down 320 400\n";               // stretched and held: wedged until left behind
    script += "3450 click go_btn_play.png\n";     // game over (pushed near frame 3230), counted up
    script += "3500 click ready\n";               // the item pop-up before the next run
    script += "3520 click ui_btn_pause.png\n";    // the next run's pause button
    script += "3570 click pause_btn_gear.png\n";  // options
    script += "3610 click button_music\n";        // music off
    script += "3640 back\n";                      // options closed
    script += "3670 click pause_btn_home.png\n";  // home: the question
    script += "3710 click pause_btn_home.png\n";  // the question's home button
    return script;
}

struct Step {
    int frame;
    std::vector<std::string> scenes;
    const char* what;
};

class GameFlowHostTest : public ::testing::Test {
protected:
    nlohmann::json stateAt(int frame, const std::string& dataDir) {
        const std::string state = mTmp.file("state-" + std::to_string(frame) + ".json");
        const testsupport::HostResult r =
            testsupport::runHost({"--headless", "--seed", kSeed, "--frames", std::to_string(frame), "--script", mScript,
                                  "--state-out", state, "--data-dir", dataDir});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(testsupport::readFile(state), nullptr, false);
    }
    void SetUp() override {
        mScript = mTmp.file("game.txt");
        testsupport::writeFile(mScript, gameScript());
    }

    testsupport::TempDir mTmp;
    std::string mScript;
};

TEST_F(GameFlowHostTest, LaunchPlayDieGameOverPlayAgainPauseOptionsHome) {
    const Step steps[] = {
        {290, {"MainMenuScene"}, "the main menu after the start-up screen"},
        {345, {"Game"}, "play: the run after the fade"},
        {3200, {"Game"}, "the hero left behind: dying"},
        {3300, {"Game", "GameOverScene"}, "game over"},
        {3495, {"Game", "ItemPopupScene"}, "play again: the item pop-up before the next run"},
        {3515, {"Game"}, "ready: the same run scene, a new run"},
        {3530, {"Game", "PauseScene"}, "paused"},
        {3580, {"Game", "PauseScene", "OptionsScene"}, "options above the pause screen"},
        {3620, {"Game", "PauseScene", "OptionsScene"}, "music switched off"},
        {3660, {"Game", "PauseScene"}, "back: the options closed"},
        {3680, {"Game", "PauseScene", "MessageBox"}, "home asks first"},
        {3800, {"MainMenuScene"}, "home: the stack replaced by a fresh main menu"},
    };
    int runCoins = -1;
    int metres = -1;
    const std::string finalData = mTmp.file("data-final");
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << step.frame << ": " << step.what);
        const bool last = &step == &steps[std::size(steps) - 1];
        const nlohmann::json state =
            stateAt(step.frame, last ? finalData : mTmp.file("data-" + std::to_string(step.frame)));
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["scenes"], nlohmann::json(step.scenes));
        switch (step.frame) {
            case 3200:
                ASSERT_EQ(state["run"]["state"], 4) << "dying";
                runCoins = state["run"]["coins"].get<int>();
                metres = state["run"]["distance"].get<int>();
                EXPECT_GT(runCoins, 0);
                EXPECT_EQ(state["wallet"], 0) << "nothing credited before the game over";
                break;
            case 3300:
                EXPECT_EQ(state["wallet"], runCoins) << "the run's coins credited";
                EXPECT_EQ(state["run"]["coins"], 0);
                break;
            case 3495:
                EXPECT_EQ(state["run"]["runs"], 1) << "the next run waits for the pop-up";
                break;
            case 3515:
                EXPECT_EQ(state["run"]["runs"], 2);
                EXPECT_EQ(state["wallet"], runCoins) << "credited once";
                break;
            case 3580:
                EXPECT_EQ(state["mute"], nlohmann::json({{"sfx", false}, {"music", false}}));
                break;
            case 3620:
                EXPECT_EQ(state["mute"], nlohmann::json({{"sfx", false}, {"music", true}}));
                break;
            case 3800:
                EXPECT_FALSE(state.contains("run")) << "the run is gone";
                EXPECT_EQ(state["wallet"], runCoins);
                break;
            default:
                break;
        }
    }

    const testsupport::HostResult save = testsupport::runHost({"--print-save", "--data-dir", finalData});
    ASSERT_EQ(save.exitCode, 0) << save.err;
    EXPECT_NE(save.out.find("CoinAmount: " + std::to_string(runCoins) + "\n"), std::string::npos) << save.out;
    EXPECT_NE(save.out.find("MusicMuted: 1\n"), std::string::npos) << save.out;
    EXPECT_NE(save.out.find("first_play: 0\n"), std::string::npos) << save.out;
    EXPECT_NE(save.out.find("SavedCurrentObjectivesLevel: 0\n"), std::string::npos) << save.out;
    // The fall mission ("Fall 400 m in total") holds the metres of the finished run and of the
    // one left through the pause screen.
    const std::string fall = "saved_objective_1: 6;0 400 ";
    const std::size_t at = save.out.find(fall);
    ASSERT_NE(at, std::string::npos) << save.out;
    EXPECT_GE(std::atoi(save.out.c_str() + at + fall.size()), metres) << save.out;
    // The run's score went to the desktop's Java side, which took it: sent, nothing pending.
    EXPECT_NE(save.out.find(std::string("BestScore_") + blixo::settings::kLeaderboardId + ": "), std::string::npos)
        << "the score was submitted: " << save.out;
    EXPECT_EQ(save.out.find("BestScoreS_"), std::string::npos) << save.out;
}

TEST_F(GameFlowHostTest, TheBackKeyOnEveryScreenAndTheWindowsFocusLoss) {
    const std::string script =
        "300 back\n"                      // the main menu asks whether to quit
        "360 back\n"                      // its back key answers no
        "400 click pause_btn_gear.png\n"  // options above the menu
        "460 back\n"                      // closed
        "500 click go_btn_play.png\n"     // the run
        "600 focus-lost\n"                // the window loses the focus: paused
        "700 back\n"                      // resumed
        "750 back\n"                      // the run's back key pauses
        "800 click pause_btn_home.png\n"  // home asks first
        "860 back\n";                     // its back key cancels
    testsupport::writeFile(mScript, script);
    const Step steps[] = {
        {330, {"MainMenuScene", "MessageBox"}, "the exit question"},
        {390, {"MainMenuScene"}, "no"},
        {430, {"MainMenuScene", "OptionsScene"}, "options"},
        {490, {"MainMenuScene"}, "options closed"},
        {590, {"Game"}, "the run"},
        {640, {"Game", "PauseScene"}, "paused by the focus loss"},
        {740, {"Game"}, "resumed by the back key"},
        {780, {"Game", "PauseScene"}, "paused by the back key"},
        {830, {"Game", "PauseScene", "MessageBox"}, "the home question"},
        {900, {"Game", "PauseScene"}, "cancelled by the back key"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "frame " << step.frame << ": " << step.what);
        const nlohmann::json state = stateAt(step.frame, mTmp.file("keys-" + std::to_string(step.frame)));
        ASSERT_TRUE(state.is_object());
        EXPECT_EQ(state["scenes"], nlohmann::json(step.scenes));
    }
}

}  // namespace
