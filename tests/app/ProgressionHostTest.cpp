// Progress through the desktop host: what a saved game brings into a launch, and what a played
// run leaves in the save store and the state dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/GameTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

TEST(ProgressionHost, ASavedOutfitIsWornAndSavedAchievementsAreCompleteAfterStartUp) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    testsupport::storeSaveBlock(data, {{"first_play", "0"},
                                       {"store_legs_et.png_bought", "1"},
                                       {"store_head_et.png_bought", "1"},
                                       {"store_head_hippie.png_bought", "1"},
                                       {"selected_part_0", "et_"},
                                       {"selected_part_1", "et_"},
                                       {"3_complete", "1"},
                                       {"7_complete", "1"}});
    // The start-up screen hands over after 3.5 s and a 0.5 s fade.
    const nlohmann::json state = testsupport::hostState({"--headless", "--data-dir", data, "--frames", "300"});
    ASSERT_TRUE(state.contains("parts")) << state.dump();
    EXPECT_EQ(state["parts"]["head"], "et_");
    EXPECT_EQ(state["parts"]["legs"], "et_");
    EXPECT_EQ(state["parts"]["bought"], nlohmann::json::parse("[0, 4, 11]"));
    EXPECT_EQ(state["achievements"], nlohmann::json::parse("[3, 7]"));
    EXPECT_EQ(state["missions"]["level"], 0);
}

TEST(ProgressionHost, AFirstRunCountsTowardsTheFirstLevelAndItsMissionsAreSavedAtGameOver) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    // After the start-up screen (4 s) the main menu's play button, then the run (from frame 290
    // on): the six taps of the first tutorial, then the hero is held stretched, wedged between
    // the walls, until the camera leaves him behind.
    std::string script = "250 click go_btn_play.png\n";
    for (int i = 0; i < 6; ++i) {
        script += std::to_string(330 + 30 * i) + " down 320 400\n";
        script += std::to_string(342 + 30 * i) + " up 320 400\n";
    }
    script += "510 down 320 400\n";
    testsupport::writeFile(tmp.file("script.txt"), script);
    const nlohmann::json state = testsupport::hostState(
        {"--headless", "--data-dir", data, "--frames", "3500", "--seed", "3", "--script", tmp.file("script.txt")});
    ASSERT_TRUE(state.contains("missions")) << state.dump();
    const nlohmann::json& missions = state["missions"];
    EXPECT_EQ(missions["level"], 0);
    ASSERT_EQ(missions["current"].size(), 3u);
    const int types[3] = {0, 6, 1};
    const int maxima[3] = {150, 400, 2};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(missions["current"][k]["type"], types[k]);
        EXPECT_EQ(missions["current"][k]["max"], maxima[k]);
        EXPECT_FALSE(missions["current"][k]["complete"].get<bool>());
    }
    const int metres = missions["current"][1]["count"].get<int>();
    EXPECT_GT(metres, 10) << "the run's fall counts towards the 400 m";
    EXPECT_GE(state["run"]["runs"].get<int>(), 1);

    const std::string saved = testsupport::printSave(data);
    EXPECT_NE(saved.find("SavedCurrentObjectivesLevel: 0\n"), std::string::npos) << saved;
    // The metres of the finished run were saved with the game over (a next run may have added
    // more since).
    const std::string distanceLine = "saved_objective_1: 6;0 400 ";
    const std::size_t at = saved.find(distanceLine);
    ASSERT_NE(at, std::string::npos) << saved;
    const int savedMetres = std::atoi(saved.c_str() + at + distanceLine.size());
    EXPECT_GT(savedMetres, 10);
    EXPECT_LE(savedMetres, metres);
    EXPECT_NE(saved.find("saved_objective_0: 0;0 150 "), std::string::npos) << saved;
    EXPECT_NE(saved.find("saved_objective_2: 1;0 2 0\n"), std::string::npos) << saved;
}
