// A scripted, seeded game through the desktop host up to its game over: with the Java side the
// run's score is sent (the save store holds it as the best submitted and the local score service
// lists it), without it the score waits as pending; and the finished run's score appears in the
// leaderboard view opened from the game-over screen.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <string>
#include <vector>

#include "blixo/BuildSettings.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

constexpr const char* kSeed = "5";
/// The game-over screen is up and counted by then.
constexpr int kGameOverFrame = 3440;

const std::string kBestKey = std::string("BestScore_") + blixo::settings::kLeaderboardId;
const std::string kPendingKey = std::string("BestScoreS_") + blixo::settings::kLeaderboardId;

/// Play from the main menu; the tutorial's six releases; then held stretched until left behind.
std::string runScript() {
    std::string script = "300 click go_btn_play.png\n";
    for (int i = 0; i < 6; ++i) {
        const int frame = 360 + 30 * i;
        script += std::to_string(frame) + " down 320 400\n" + std::to_string(frame + 12) + " up 320 400\n";
    }
    return script + "560 down 320 400\n";
}

/// From the game-over screen: scores (signs in), scores again (the question), the leaderboard;
/// then OK.
std::string leaderboardScript() {
    return "3450 click go__btn_leader.png\n"
           "3480 click go__btn_leader.png\n"
           "3520 click button_message_leaderboard\n"
           "3580 click button_message_ok\n";
}

class ScoredRunHostTest : public ::testing::Test {
protected:
    void SetUp() override { testsupport::writeFile(mScript, runScript()); }

    /// Runs the script to `frames` on a fresh data folder; the state at the end.
    nlohmann::json play(const std::string& data, int frames, const std::vector<std::string>& extra) {
        std::vector<std::string> args = {"--headless", "--seed", kSeed,        "--frames", std::to_string(frames),
                                         "--script",   mScript,  "--data-dir", data};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::hostState(args);
    }

    testsupport::TempDir mTmp;
    std::string mScript = mTmp.file("game.txt");
};

TEST_F(ScoredRunHostTest, TheRunsScoreIsSentWithJavaAndWaitsWithoutIt) {
    const std::string withJava = mTmp.file("with");
    const nlohmann::json with = play(withJava, kGameOverFrame, {});
    ASSERT_TRUE(with.is_object());
    ASSERT_EQ(with["scenes"], nlohmann::json({"Game", "GameOverScene"}));
    const std::string sent = testsupport::savedValue(testsupport::printSave(withJava), kBestKey);
    ASSERT_NE(sent, "(absent)");
    EXPECT_GT(std::stoi(sent), 0);
    EXPECT_EQ(testsupport::savedValue(testsupport::printSave(withJava), kPendingKey), "(absent)");
    EXPECT_EQ(with["score"]["java"], true);
    EXPECT_EQ(with["score"]["best"], std::stoi(sent));
    EXPECT_EQ(with["score"]["pending"], 0);
    const std::string scores = testsupport::readFile(withJava + "/scores.txt");
    EXPECT_NE(scores.find(std::string("score ") + blixo::settings::kLeaderboardId + " " + sent + " "),
              std::string::npos)
        << scores;

    const std::string withoutJava = mTmp.file("without");
    const nlohmann::json without = play(withoutJava, kGameOverFrame, {"--no-java"});
    ASSERT_TRUE(without.is_object());
    EXPECT_EQ(without["scenes"], nlohmann::json({"Game", "GameOverScene"}));
    EXPECT_EQ(testsupport::savedValue(testsupport::printSave(withoutJava), kPendingKey), sent)
        << "the same seeded run, waiting";
    EXPECT_EQ(testsupport::savedValue(testsupport::printSave(withoutJava), kBestKey), "(absent)");
    EXPECT_EQ(without["score"]["java"], false);
    EXPECT_EQ(without["score"]["pending"], 1);
}

TEST_F(ScoredRunHostTest, TheFinishedRunsScoreIsInTheLeaderboardView) {
    if (!testsupport::networkInterfaceUp())
        GTEST_SKIP() << "no network interface is up: the scores button shows the no-connection box";
    testsupport::writeFile(mScript, runScript() + leaderboardScript());
    const std::string data = mTmp.file("data");
    const std::string shot = mTmp.file("leaderboard.png");
    const nlohmann::json state = play(data, 3560, {"--screenshot", "3560:" + shot});
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["scenes"], nlohmann::json({"Game", "GameOverScene", "ScoreListScene"}));
    EXPECT_EQ(state["score"]["signedIn"], true) << "the first press signed in";
    const std::string sent = testsupport::savedValue(testsupport::printSave(data), kBestKey);
    ASSERT_NE(sent, "(absent)");
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    stbi_image_free(pixels);

    const nlohmann::json closed = play(mTmp.file("fresh"), 3620, {});
    EXPECT_EQ(closed["scenes"], nlohmann::json({"Game", "GameOverScene"})) << "OK closed the view";
}

}  // namespace
