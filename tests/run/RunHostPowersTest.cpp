// Coins and powerups through the desktop host: headless, scripted, read back from --state-out.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

/// A tap every second from frame 30 on (the tutorial's six releases come first), each held for
/// a fifth of a second.
std::string tapEverySecond(int frames) {
    std::string script;
    // With 120 frames this presses at 30 and 90 and releases at 42 and 102. The sixth release
    // comes at frame 342, so shorter scripts end before it.
    for (int frame = 30; frame < frames; frame += 60) {
        script += std::to_string(frame) + " down 320 400\n";
        script += std::to_string(frame + 12) + " up 320 400\n";
    }
    return script;
}

// Writes the touch script, runs the host to its end as a separate process and parses the state it
// leaves behind. Nothing is observed while the host runs, so a test that needs two moments makes
// two runs of different length.
nlohmann::json runHost(const testsupport::TempDir& tmp, int frames, const std::string& powerup) {
    // Keeps the files of several runs in one folder apart: 120 frames with powerup 0 gives
    // "120-0". The data folder carries the tag too, so a later run does not pick up the save of an
    // earlier one.
    const std::string tag = std::to_string(frames) + "-" + (powerup.empty() ? "none" : powerup);
    const std::string script = tmp.file("script-" + tag + ".txt");
    const std::string state = tmp.file("state-" + tag + ".json");
    testsupport::writeFile(script, tapEverySecond(frames));
    std::vector<std::string> arguments = {
        "--headless",           "--start",  "run",  "--seed",      "11",  "--frames",
        std::to_string(frames), "--script", script, "--state-out", state, "--data-dir",
        tmp.file("data-" + tag)};
    // Without a powerup the option is left out altogether, not passed with an empty value.
    if (!powerup.empty()) {
        arguments.push_back("--use-powerup");
        arguments.push_back(powerup);
    }
    const testsupport::HostResult result = testsupport::runHost(arguments);
    // An ASSERT cannot be used in a function that returns a value, so a failed host is recorded
    // and the parse still goes ahead.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // With exceptions off, bad or empty text gives a discarded value. It contains no "run" key, so
    // the caller's ASSERT stops the test and prints the dump.
    return nlohmann::json::parse(testsupport::readFile(state), nullptr, false);
}

}  // namespace

// Uses no powerup, so the coins come from the seeded tunnel and the scripted taps alone, and the
// magnet must be off.
TEST(RunHostPowersTest, ASeededRunCatchesCoins) {
    testsupport::TempDir tmp;
    const nlohmann::json state = runHost(tmp, 1200, "");
    ASSERT_TRUE(state.contains("run")) << state.dump();
    const nlohmann::json& run = state["run"];
    EXPECT_EQ(run["state"], 3) << run.dump();
    EXPECT_GT(run["coins"].get<int>(), 0) << run.dump();
    EXPECT_EQ(run["coins"].get<int>() % 2, 0) << "every coin is credited twice";
    EXPECT_FALSE(run["magnet"].get<bool>());
    EXPECT_EQ(run["letters"], "");
    EXPECT_EQ(state["wallet"], 0) << "run coins reach the wallet only through the game-over screen";
}

// Samples the same seeded run at two lengths, once on each side of the drill's end. The 5000
// points are 156.25 m at 32 points per metre, and the distance is dumped as a whole number, so 156
// is the dividing value for both checks.
TEST(RunHostPowersTest, HeadStartDrillsFiveThousandPointsBelowTheStartPointThenCloses) {
    testsupport::TempDir tmp;
    // Soon after the first touch: drilling down the open tunnel.
    const nlohmann::json early = runHost(tmp, 120, "0");
    ASSERT_TRUE(early.contains("run")) << early.dump();
    EXPECT_TRUE(early["run"]["drilling"].get<bool>()) << early["run"].dump();
    EXPECT_TRUE(early["run"]["drillActive"].get<bool>());
    EXPECT_LT(early["run"]["distance"].get<int>(), 156);
    // Later: the 5000 points (156.25 m) are behind him and the tunnel has closed.
    const nlohmann::json late = runHost(tmp, 900, "0");
    ASSERT_TRUE(late.contains("run")) << late.dump();
    EXPECT_FALSE(late["run"]["drilling"].get<bool>()) << late["run"].dump();
    EXPECT_FALSE(late["run"]["drillActive"].get<bool>());
    EXPECT_GE(late["run"]["distance"].get<int>(), 156);
}

// Ten seconds of frames at 60 per second. The drilling check makes sure that powerup 1 does not
// start the head start as well.
TEST(RunHostPowersTest, MagnetStaysOnForTheRun) {
    testsupport::TempDir tmp;
    const nlohmann::json state = runHost(tmp, 600, "1");
    ASSERT_TRUE(state.contains("run")) << state.dump();
    EXPECT_TRUE(state["run"]["magnet"].get<bool>()) << state["run"].dump();
    EXPECT_FALSE(state["run"]["drilling"].get<bool>());
}
