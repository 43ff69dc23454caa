// Scripted clicks and the buttons and mute switches of the state dump, through the whole game:
// the main menu comes up at frame 241 (3.5 s of logos and a 0.5 s fade) and its options button
// pushes the options, whose check boxes switch the sound.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

// What one run left behind: its exit status and output, and the parsed state dump. Look at
// result.exitCode before indexing state, which holds a discarded value when the dump is not valid
// JSON.
struct HostRun {
    testsupport::HostResult result;
    nlohmann::json state;
};

// The frame count goes into the name of the script, the state file and the data folder, so runs
// with different counts in one TempDir stay apart. Two runs with the same count share a data
// folder, and the second starts on the save the first one left.
HostRun runScript(const testsupport::TempDir& tmp, const std::string& script, int frames) {
    const std::string scriptFile = tmp.file("script-" + std::to_string(frames) + ".txt");
    const std::string stateFile = tmp.file("state-" + std::to_string(frames) + ".json");
    testsupport::writeFile(scriptFile, script);
    HostRun run;
    run.result =
        testsupport::runHost({"--headless", "--seed", "3", "--frames", std::to_string(frames), "--script", scriptFile,
                              "--state-out", stateFile, "--data-dir", tmp.file("data-" + std::to_string(frames))});
    // With false as the last argument a bad dump gives a discarded value instead of an exception,
    // so the caller still gets to report the exit code.
    run.state = nlohmann::json::parse(testsupport::readFile(stateFile), nullptr, false);
    return run;
}

// Returns the first match as a pointer into state, so it is valid only as long as that HostRun
// lives. The const lookup needs the "buttons" key to exist.
const nlohmann::json* buttonNamed(const nlohmann::json& state, const std::string& name) {
    for (const nlohmann::json& button : state["buttons"])
        if (button["name"] == name) return &button;
    return nullptr;
}

}  // namespace

TEST(HostButtons, AClickTapsTheNamedButtonAndTheDumpListsTheTopScenesButtons) {
    testsupport::TempDir tmp;
    const HostRun menu = runScript(tmp, "", 260);
    ASSERT_EQ(menu.result.exitCode, 0) << menu.result.err;
    EXPECT_EQ(menu.state["scenes"], nlohmann::json::array({"MainMenuScene"}));
    const nlohmann::json* gear = buttonNamed(menu.state, "pause_btn_gear.png");
    ASSERT_NE(gear, nullptr) << menu.state["buttons"].dump();
    EXPECT_TRUE((*gear)["enabled"].get<bool>());
    EXPECT_NE(buttonNamed(menu.state, "btn_store"), nullptr) << "a caption button goes by its text key";
    EXPECT_EQ(menu.state["mute"], nlohmann::json({{"sfx", false}, {"music", false}}));

    // The click at 250 comes after the menu is up at 241, and 50 more frames let the options
    // arrive before the dump.
    const HostRun options = runScript(tmp, "250 click pause_btn_gear.png\n", 300);
    ASSERT_EQ(options.result.exitCode, 0) << options.result.err;
    EXPECT_EQ(options.state["scenes"], nlohmann::json::array({"MainMenuScene", "OptionsScene"}));
    for (const char* name : {"button_sound", "button_music", "close"}) {
        const nlohmann::json* button = buttonNamed(options.state, name);
        ASSERT_NE(button, nullptr) << name << " in " << options.state["buttons"].dump();
        EXPECT_TRUE((*button)["enabled"].get<bool>()) << name;
    }
    EXPECT_EQ(buttonNamed(options.state, "pause_btn_gear.png"), nullptr) << "only the top scene's buttons";

    // Reuses the data folder of the previous 300-frame run, which touched no switch, so one click
    // turns the music from false to true and must leave the sound effects alone.
    const HostRun muted = runScript(tmp, "250 click pause_btn_gear.png\n290 click button_music\n", 300);
    ASSERT_EQ(muted.result.exitCode, 0) << muted.result.err;
    EXPECT_EQ(muted.state["mute"], nlohmann::json({{"sfx", false}, {"music", true}}));
}

TEST(HostButtons, AScrollingListListsOnlyTheRowsInView) {
    testsupport::TempDir tmp;
    const HostRun store = runScript(tmp, "300 click btn_store\n340 click store_characters.png\n", 420);
    ASSERT_EQ(store.result.exitCode, 0) << store.result.err;
    ASSERT_EQ(store.state["scenes"], nlohmann::json::array({"MainMenuScene", "StoreScene"}));
    auto listed = [&store](const std::string& caption) {
        for (const nlohmann::json& button : store.state["buttons"])
            if (button["name"].get<std::string>().rfind(caption, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(listed("Hippie Head")) << "the list's first row is in view";
    EXPECT_FALSE(listed("Zombie Head")) << "the list's last row lies below its visible area";
    EXPECT_NE(buttonNamed(store.state, "button_back"), nullptr) << "the buttons outside the list stay";
}

TEST(HostButtons, AClickWithoutItsButtonOrWithSeveralEndsTheRunWithOneLine) {
    struct Case {
        const char* script;
        const char* expected;
    };
    const Case cases[] = {
        {"250 click nowhere.png\n", "script line 1 (frame 250): click nowhere.png: no visible, enabled button"},
        {"# options\n250 click pause_btn_gear.png\n290 click go_objective_checkbox.png\n",
         "script line 3 (frame 290): click go_objective_checkbox.png: more than one"},
        {"100 click go_btn_play.png\n", "no visible, enabled button 'go_btn_play.png' on the top scene"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::TempDir tmp;
        const HostRun run = runScript(tmp, c.script, 300);
        EXPECT_EQ(run.result.exitCode, 1);
        EXPECT_NE(run.result.err.find(c.expected), std::string::npos) << run.result.err;
        EXPECT_EQ(run.result.err.find('\n'), run.result.err.size() - 1) << "one line: " << run.result.err;
    }
}
