// Recorded sessions of the desktop host: a game played from a script (touches, keys, tilt,
// pause, focus loss, the back key, menu focus events) and recorded replays from the recording
// alone to the same state; a whole game with only the events the keyboard maps to; the
// recording's write errors fail the run. And the window as the
// player left it, restored at the next windowed start from window.ini in the data folder.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

/// The game-over screen is up by then with this seed and script.
constexpr int kGameOverFrame = 3440;

/// From the logos (where the focus events find nothing) to the main menu's play button; the
/// tutorial's six releases by touch and by the stretch key; tilt keys and a tilt; a pause and a
/// resume, a focus loss and the back key; then held stretched until left behind.
const char* const kGame =
    "10 focus down\n"
    "20 activate\n"
    "300 click go_btn_play.png\n"
    "360 down 320 400\n"
    "372 up 320 400\n"
    "390 key X\n"
    "402 keyup X\n"
    "420 down 320 400\n"
    "432 up 320 400\n"
    "450 key x\n"
    "462 keyup x\n"
    "480 down 320 400\n"
    "492 up 320 400\n"
    "510 down 320 400\n"
    "522 up 320 400\n"
    "530 key C\n"
    "545 keyup C\n"
    "550 key V\n"
    "560 tilt 0.3\n"
    "570 tilt 0\n"
    "575 keyup V\n"
    "600 pause\n"
    "650 click go_btn_play.png\n"
    "700 focus-lost\n"
    "750 back\n"
    "800 down 320 400\n";

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> all;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
}

bool isCharacterDevice(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

TEST(RecordedReplayHost, ARecordedGameReplaysFromItsRecordingAloneToTheSameState) {
    testsupport::TempDir tmp;
    const std::string script = tmp.file("game.txt"), recording = tmp.file("recorded.txt");
    testsupport::writeFile(script, kGame);
    const nlohmann::json played =
        testsupport::hostState({"--headless", "--no-java", "--seed", "5", "--frames", std::to_string(kGameOverFrame),
                                "--script", script, "--record", recording, "--data-dir", tmp.file("played")});
    ASSERT_TRUE(played.is_object());
    ASSERT_EQ(played["scenes"], nlohmann::json({"Game", "GameOverScene"})) << "a whole game";

    const std::vector<std::string> recorded = lines(testsupport::readFile(recording));
    ASSERT_GE(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].rfind("# ", 0), 0u) << "a comment says what the file is";
    EXPECT_EQ(recorded[1], "seed 5");
    // Every event applied, at its frame, each float to its last bit; the quit that ends the replay
    // after the same frame.
    std::vector<std::string> expected = {recorded[0], "seed 5"};
    for (const std::string& line : lines(kGame))
        expected.push_back(line == "560 tilt 0.3" ? "560 tilt 0.300000012" : line);
    expected.push_back(std::to_string(kGameOverFrame) + " quit");
    EXPECT_EQ(recorded, expected);

    const nlohmann::json replayed =
        testsupport::hostState({"--headless", "--no-java", "--script", recording, "--data-dir", tmp.file("replayed")});
    EXPECT_EQ(replayed, played) << "the same game, frame for frame";
}

TEST(RecordedReplayHost, AWholeGameWithTheEventsTheKeyboardMapsTo) {
    // What Enter, Space, P and the arrows give on the default window (the screen's centre is
    // (320, 568.5)): the first Enter on the main menu shows the focus on play, the second
    // plays; the tutorial by Space; P, then Enter twice resumes; Space held until left behind;
    // on the game-over screen Enter twice plays again.
    std::string game = "300 focus down\n310 activate\n";
    for (int i = 0; i < 6; ++i) {
        const int frame = 400 + 30 * i;
        game += std::to_string(frame) + " down 320 568.5\n" + std::to_string(frame + 12) + " up 320 568.5\n";
    }
    game += "600 pause\n640 focus down\n650 activate\n700 down 320 568.5\n";
    testsupport::TempDir tmp;
    const std::string script = tmp.file("keyboard.txt");
    auto play = [&](const std::string& text, int frames) {
        testsupport::writeFile(script, text);
        return testsupport::hostState({"--headless", "--no-java", "--seed", "5", "--frames", std::to_string(frames),
                                       "--script", script, "--data-dir", tmp.file("data" + std::to_string(frames))});
    };
    const nlohmann::json paused = play(game, 645);
    ASSERT_TRUE(paused.is_object());
    EXPECT_EQ(paused["scenes"], nlohmann::json({"Game", "PauseScene"}));
    EXPECT_EQ(paused["focused"], "go_btn_play.png") << "the first focus of the pause screen is resume";
    const nlohmann::json over = play(game + "3000 focus down\n", 3005);
    ASSERT_TRUE(over.is_object());
    EXPECT_EQ(over["scenes"], nlohmann::json({"Game", "GameOverScene"})) << "resumed, and played to the end";
    EXPECT_EQ(over["focused"], "go_btn_play.png");
    const nlohmann::json again = play(game + "3000 focus down\n3010 activate\n", 3100);
    ASSERT_TRUE(again.is_object());
    EXPECT_EQ(again["scenes"], nlohmann::json({"Game", "ItemPopupScene"})) << "the next run's item pop-up";
    EXPECT_GT(again["wallet"].get<int>(), 0) << "the run's coins were kept";
}

TEST(RecordedReplayHost, ASessionWithoutASeedRecordsTheOneItChose) {
    testsupport::TempDir tmp;
    const std::string script = tmp.file("game.txt"), recording = tmp.file("recorded.txt");
    testsupport::writeFile(script, kGame);
    const nlohmann::json played = testsupport::hostState({"--headless", "--no-java", "--frames", "900", "--script",
                                                          script, "--record", recording, "--data-dir", tmp.file("a")});
    const std::vector<std::string> recorded = lines(testsupport::readFile(recording));
    ASSERT_GE(recorded.size(), 2u);
    EXPECT_EQ(recorded[1].rfind("seed ", 0), 0u) << recorded[1];
    EXPECT_EQ(recorded.back(), "900 quit");
    const nlohmann::json replayed =
        testsupport::hostState({"--headless", "--no-java", "--script", recording, "--data-dir", tmp.file("b")});
    EXPECT_EQ(replayed, played);
    ASSERT_TRUE(played.is_object());
    EXPECT_EQ(played["frames"], 900);
}

TEST(RecordedReplayHost, WriteFailuresOfTheRecordingFailTheRun) {
    testsupport::TempDir tmp;
    const std::string script = tmp.file("game.txt");
    testsupport::writeFile(script, kGame);
    struct Case {
        std::string record;
        std::string reason;
    };
    std::vector<Case> cases = {{tmp.file("no-folder/recorded.txt"), "No such file or directory"},
                               {tmp.path().string(), "Is a directory"}};
    if (isCharacterDevice("/dev/full")) cases.push_back({"/dev/full", "No space left on device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        const testsupport::HostResult r =
            testsupport::runHost({"--headless", "--no-java", "--frames", "400", "--script", script, "--record",
                                  c.record, "--data-dir", tmp.file("data")});
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
        EXPECT_NE(r.err.find("blixo: record: cannot "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.record), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(RecordedReplayHost, TheWindowIsRestoredFromTheDataFolderUnlessGiven) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data"), ini = tmp.file("data/window.ini"), shot = tmp.file("shot.png");
    // A windowed start (no --headless) on the tests' offscreen video driver.
    auto shotSize = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"--no-java", "--fixed-dt", "--start", "showcase",     "--frames",
                                         "3",         "--data-dir", data,      "--screenshot", "3:" + shot};
        args.insert(args.end(), extra.begin(), extra.end());
        const testsupport::HostResult r = testsupport::runHost(args);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        int w = 0, h = 0, n = 0;
        unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
        stbi_image_free(pixels);
        return std::to_string(w) + "x" + std::to_string(h);
    };
    EXPECT_EQ(shotSize({}), "540x960") << "no file: the default window";
    EXPECT_NE(testsupport::readFile(ini).find("width=540\nheight=960\nfullscreen=0\n"), std::string::npos)
        << testsupport::readFile(ini);

    testsupport::writeFile(ini, "width=300\nheight=500\nfullscreen=0\n");
    EXPECT_EQ(shotSize({}), "300x500");
    EXPECT_EQ(shotSize({"--window", "270x480"}), "270x480");
    EXPECT_NE(testsupport::readFile(ini).find("width=300\nheight=500\n"), std::string::npos)
        << "a run with --window keeps the remembered window";

    testsupport::writeFile(ini, "width=300\nheight=5000000\nfullscreen=0\n");
    EXPECT_EQ(shotSize({}), "540x960") << "a damaged file: the default window";

    const std::string headlessData = tmp.file("headless");
    testsupport::writeFile(headlessData + "/window.ini", "width=300\nheight=500\nfullscreen=1\n");
    const testsupport::HostResult r = testsupport::runHost({"--headless", "--start", "showcase", "--frames", "3",
                                                            "--data-dir", headlessData, "--screenshot", "3:" + shot});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    int w = 0, h = 0, n = 0;
    stbi_image_free(stbi_load(shot.c_str(), &w, &h, &n, 4));
    EXPECT_EQ(w, 540) << "headless runs take the default or --window, never the remembered window";
    EXPECT_EQ(testsupport::readFile(headlessData + "/window.ini"), "width=300\nheight=500\nfullscreen=1\n");
}
