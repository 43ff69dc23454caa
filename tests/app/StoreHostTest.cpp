// Spending coins through the desktop host: a scripted game goes from the main menu to the store,
// buys a head start and the hippie head, plays, takes the head start from the item pop-up into
// the run, and the save store shows what was paid and granted.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/GameTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

/// The player's input in a 540 x 960 window (a design area of 640 x 1137 points). The main menu is
/// up from frame 241. The store's slots share one image, so they are tapped where they lie: the
/// first slot of each list is centred at (320, 892), just below the top sheet.
constexpr const char* kScript =
    "300 click btn_store\n"               // the main menu's store
    "330 down 320 892\n331 up 320 892\n"  // a head start (1500)
    "340 click store_characters.png\n"    // the characters tab
    "360 down 320 892\n361 up 320 892\n"  // the hippie head (300), worn at once
    "380 click store_back.png\n"          // back: the store slides out over the main menu
    "420 click go_btn_play.png\n"         // play: a later run offers the item pop-up
    "500 click store_drill.png\n"         // the head start, one owned: marked
    "510 click ready\n"                   // ready: it is used and the run starts
    "540 down 320 400\n550 up 320 400\n570 down 320 400\n580 up 320 400\n"
    "600 down 320 400\n610 up 320 400\n630 down 320 400\n";

}  // namespace

TEST(StoreHost, ABoughtHeadStartAndHeadAreTakenIntoTheRunAndPaidForExactly) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    testsupport::storeSaveBlock(data, {{"first_play", "0"}, {"CoinAmount", "2345"}});
    const std::string script = tmp.file("script.txt");
    const std::string stateFile = tmp.file("state.json");
    testsupport::writeFile(script, kScript);
    const testsupport::HostResult result =
        testsupport::runHost({"--headless", "--window", "540x960", "--data-dir", data, "--frames", "800", "--script",
                              script, "--state-out", stateFile});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const nlohmann::json state = nlohmann::json::parse(testsupport::readFile(stateFile), nullptr, false);
    ASSERT_TRUE(state.contains("run")) << state.dump();
    EXPECT_EQ(state["scenes"], nlohmann::json::parse(R"(["Game"])"));
    EXPECT_EQ(state["wallet"], 2345 - 1800);
    EXPECT_EQ(state["powerups"], nlohmann::json::parse("[0, 0]"));
    EXPECT_EQ(state["continues"], 2);
    EXPECT_EQ(state["parts"]["head"], "hippie_");
    EXPECT_EQ(state["parts"]["bought"], nlohmann::json::parse("[0]"));
    const nlohmann::json& run = state["run"];
    EXPECT_EQ(run["state"], 3) << run.dump();
    EXPECT_TRUE(run["drilling"].get<bool>()) << run.dump();
    EXPECT_TRUE(run["drillActive"].get<bool>()) << run.dump();
    EXPECT_GT(run["distance"].get<int>(), 20) << run.dump();

    const std::string save = testsupport::printSave(data);
    EXPECT_EQ(testsupport::savedValue(save, "CoinAmount"), std::to_string(2345 - 1800));
    EXPECT_EQ(testsupport::savedValue(save, "powerup_0_count"), "0");
    EXPECT_EQ(testsupport::savedValue(save, "store_head_hippie.png_bought"), "1");
    EXPECT_EQ(testsupport::savedValue(save, "selected_part_0"), "hippie_");
    EXPECT_EQ(testsupport::savedValue(save, "powerup_1_count"), "(absent)") << "no magnet was bought";
}
