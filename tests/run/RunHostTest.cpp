// The playable run through the desktop host: headless, scripted touches, the state dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

/// Six taps (down and up), then the touch held down until the game-over screen takes it; play
/// again there (by frame 2400 the hero has died, the offer is over and the screen is up), and
/// ready on the item pop-up that comes up behind the restart flash.
std::string tapSixTimesThenHold() {
    std::string script;
    for (int i = 0; i < 6; ++i) {
        const int frame = 30 + 30 * i;
        script += std::to_string(frame) + " down 320 400\n";
        script += std::to_string(frame + 12) + " up 320 400\n";
    }
    script += "220 down 320 400\n";
    script += "2400 click go_btn_play.png\n";
    script += "2500 click ready\n";
    return script;
}

nlohmann::json runScripted(const testsupport::TempDir& tmp, int frames) {
    const std::string script = tmp.file("script.txt");
    const std::string state = tmp.file("state-" + std::to_string(frames) + ".json");
    testsupport::writeFile(script, tapSixTimesThenHold());
    const testsupport::HostResult result =
        testsupport::runHost({"--headless", "--start", "run", "--frames", std::to_string(frames), "--script", script,
                              "--state-out", state, "--data-dir", tmp.file("data-" + std::to_string(frames))});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(testsupport::readFile(state), nullptr, false);
}

}  // namespace

TEST(RunHostTest, WedgedHeroIsLeftBehindDiesAndPlayAgainStartsTheNextRunAfterTheItemPopup) {
    testsupport::TempDir tmp;
    const nlohmann::json state = runScripted(tmp, 3000);
    ASSERT_TRUE(state.contains("run")) << state.dump();
    const nlohmann::json& run = state["run"];
    // Play again rebuilt the run behind the flash, the item pop-up came up before the next run
    // (also on a first play), and ready started it.
    EXPECT_EQ(run["runs"], 2) << run.dump();
    EXPECT_EQ(run["state"], 3) << run.dump();
    EXPECT_GT(run["wallFixtures"].get<int>(), 0);
    EXPECT_LE(run["liveQuads"].get<int>(), 256);
    EXPECT_EQ(state["scenes"], nlohmann::json::parse(R"(["Game"])"));
}

TEST(RunHostTest, FewerFramesShowTheHeroDying) {
    testsupport::TempDir tmp;
    // The tutorial ends with the sixth release (frame 192); from there the camera needs some
    // 21 s to leave the wedged hero 60 points above the top, and the glide and the offer then
    // last 6 s: frame 1700 lies inside the Dying state whatever the tunnel looks like.
    const nlohmann::json state = runScripted(tmp, 1700);
    ASSERT_TRUE(state.contains("run")) << state.dump();
    const nlohmann::json& run = state["run"];
    EXPECT_EQ(run["state"], 4) << run.dump();
    EXPECT_EQ(run["runs"], 1);
    EXPECT_GT(run["distance"].get<int>(), 0);
    EXPECT_FALSE(run["tutorialActive"].get<bool>());
    EXPECT_FALSE(run["drilling"].get<bool>());
    // Left behind: the hero is far above the camera's centre line.
    EXPECT_GT(run["heroY"].get<float>() - run["cameraY"].get<float>(), 960.0f / 2.0f);
}
