// Spending coins through the desktop host: a scripted game buys in the store, takes the bought
// head start into the run, and the save store shows what was paid and granted.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "foundation/SaveManager.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

/// Stores `entries` as the save block of the user settings in `dataDir`, as an earlier launch
/// would have, with the game's own save store.
void writeSave(const std::string& dataDir, const SaveManager::Entries& entries) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string oldWritable = files.getWritablePath();
    files.setWritablePath(dataDir);
    engine::UserDefault::purge();
    engine::UserDefault::getInstance().setStringForKey("SavedDataKey", SaveManager::encodeBlock(entries));
    ASSERT_TRUE(engine::UserDefault::getInstance().flush());
    engine::UserDefault::purge();
    files.setWritablePath(oldWritable);
}

/// The lines "key: value" of --print-save as a map.
std::map<std::string, std::string> printedSave(const std::string& dataDir) {
    const testsupport::HostResult result = testsupport::runHost({"--data-dir", dataDir, "--print-save"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::map<std::string, std::string> entries;
    std::istringstream lines(result.out);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) entries[line.substr(0, colon)] = line.substr(colon + 2);
    }
    return entries;
}

/// Taps in a 640 x 960 window (one point per pixel). The start-up screen hands over to the run
/// after 4 s; a later run offers the item pop-up at once. Positions follow the screens' layout:
/// the pop-up's panel (384 x 288) centred 230 points below the top with the head start and the
/// magnet at x 245 and 395, y 759, the ready button on its lower edge at y 586; in the store the
/// characters tab at (320, 830), the back button at (109, 54) and the first slot of each list
/// centred at (320, 715).
constexpr const char* kScript =
    "300 down 395 759\n301 up 395 759\n"  // the magnet, none owned: the store opens
    "340 down 320 715\n341 up 320 715\n"  // a head start (1500)
    "350 down 320 830\n351 up 320 830\n"  // the characters tab
    "375 down 320 715\n376 up 320 715\n"  // the hippie head (300), worn at once
    "395 down 109 54\n396 up 109 54\n"    // back: the store slides out, the pop-up again
    "430 down 245 759\n431 up 245 759\n"  // the head start, one owned: marked
    "440 down 320 586\n441 up 320 586\n"  // ready: it is used and the run starts
    "470 down 320 400\n480 up 320 400\n500 down 320 400\n510 up 320 400\n"
    "530 down 320 400\n540 up 320 400\n560 down 320 400\n";

}  // namespace

TEST(StoreHost, ABoughtHeadStartAndHeadAreTakenIntoTheRunAndPaidForExactly) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    writeSave(data, {{"first_play", "0"}, {"CoinAmount", "2345"}});
    const std::string script = tmp.file("script.txt");
    const std::string stateFile = tmp.file("state.json");
    testsupport::writeFile(script, kScript);
    const testsupport::HostResult result =
        testsupport::runHost({"--headless", "--window", "640x960", "--data-dir", data, "--frames", "700", "--script",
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

    const std::map<std::string, std::string> save = printedSave(data);
    EXPECT_EQ(save.at("CoinAmount"), std::to_string(2345 - 1800));
    EXPECT_EQ(save.at("powerup_0_count"), "0");
    EXPECT_EQ(save.at("store_head_hippie.png_bought"), "1");
    EXPECT_EQ(save.at("selected_part_0"), "hippie_");
    EXPECT_EQ(save.count("powerup_1_count"), 0u) << "no magnet was bought";
}
