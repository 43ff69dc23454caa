#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

using testsupport::runHost;

namespace {

/// One line on standard error, "blixo: " first, printable ASCII only.
void expectOneCleanLine(const std::string& err) {
    // Has to come first: for an empty text both find and size() - 1 give npos, and the next check
    // would pass.
    ASSERT_FALSE(err.empty());
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "exactly one line: " << err;
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(err.rfind("blixo: ", 0), 0u) << err;
    // Stops before the last character, which is the newline already checked above.
    for (std::size_t i = 0; i + 1 < err.size(); ++i)
        ASSERT_TRUE(err[i] >= 0x20 && err[i] < 0x7f) << "raw byte " << static_cast<int>(err[i]) << " at " << i;
}

// False also when stat fails, so a path that does not exist simply counts as no device.
bool isCharacterDevice(const char* path) {
    struct stat info {};
    return ::stat(path, &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

TEST(HostProcess, BadOptionsAndUnreadableFilesGiveOneLineAndAFailureStatus) {
    testsupport::TempDir tmp;
    const std::string folder = tmp.file("a-folder");
    std::filesystem::create_directories(folder);
    const std::string hugeScript = tmp.file("huge.txt");
    // A valid first line, then 10 MB with terminal control bytes: the message must neither repeat
    // it in full nor pass those bytes on.
    testsupport::writeFile(hugeScript, "1 back\n2 jump\x1b[2J\x07" + std::string(10 * 1024 * 1024, 'A') + "\n");
    const std::string quitScript = tmp.file("quit.txt");
    testsupport::writeFile(quitScript, "3 quit\n");
    struct Case {
        std::vector<std::string> args;
        bool usage;
    };
    // The usage flag marks errors found in the command line itself, which point to --help. The
    // others have valid options and fail later, on a file, a folder or a scene name. In the last
    // case the script quits at frame 3, so the screenshot due at frame 6 is never taken and the
    // run counts as failed.
    const Case cases[] = {
        {{"--no-such-option"}, true},
        {{"--frames", "many"}, true},
        {{"--headless", "--data-dir", ""}, true},
        {{"--headless", "--frames", "10", "--screenshot", "20:" + tmp.file("late.png")}, true},
        {{"--headless", "--data-dir", tmp.file("d"), "--script", tmp.file("missing.txt")}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--script", folder}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--script", hugeScript}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--assets", tmp.file("no-assets")}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--assets", folder}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--start", "nowhere"}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--start", "showcase", "--window", "270x480", "--script",
          quitScript, "--screenshot", "6:" + tmp.file("after-quit.png")},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        testsupport::HostResult r = runHost(c.args);
        EXPECT_NE(r.exitCode, 0);
        expectOneCleanLine(r.err);
        // Compares both ways: the hint must be there for a usage error and absent for the others.
        EXPECT_EQ(r.err.find("see blixo --help") != std::string::npos, c.usage) << r.err;
        EXPECT_LT(r.err.size(), 400u) << "a bad line is quoted short";
    }
    EXPECT_FALSE(std::filesystem::exists(tmp.file("after-quit.png")));
}

TEST(HostProcess, WriteFailuresOfStateAndScreenshotsFailTheRun) {
    // On Linux every write to /dev/full fails with "No space left on device", which stands in for
    // a full disk.
    if (!isCharacterDevice("/dev/full")) GTEST_SKIP() << "no /dev/full on this system";
    testsupport::TempDir tmp;
    const std::vector<std::string> run = {"--headless", "--start", "showcase",   "--frames",      "5",
                                          "--window",   "270x480", "--data-dir", tmp.file("data")};
    struct Case {
        std::vector<std::string> args;
        std::string named;
        std::string reason;
    };
    // The folder case asks for frame 5 of 5, which is still within the run, so the failure comes
    // from writing to a folder and not from the option check.
    const Case cases[] = {
        {{"--state-out", "/dev/full"}, "/dev/full", "No space left on device"},
        {{"--screenshot", "3:/dev/full"}, "/dev/full", "No space left on device"},
        {{"--state-out", tmp.file("no-folder/state.json")}, "no-folder/state.json", "No such file or directory"},
        {{"--screenshot", "5:" + tmp.path().string()}, tmp.path().string(), "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = run;
        args.insert(args.end(), c.args.begin(), c.args.end());
        testsupport::HostResult r = runHost(args);
        EXPECT_EQ(r.exitCode, 1);
        expectOneCleanLine(r.err);
        EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
    }
}

TEST(HostProcess, PrintSaveOfAMissingDataFolderPrintsNothingAndCreatesNothing) {
    testsupport::TempDir tmp;
    // Two levels are missing; checking the upper one below shows that neither was created.
    const std::string data = tmp.file("never-played/blixo");
    testsupport::HostResult r = runHost({"--print-save", "--data-dir", data});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("never-played")));
}

TEST(HostProcess, HelpListsTheOptions) {
    testsupport::HostResult r = runHost({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option :
         {"--headless", "--frames", "--fixed-dt", "--script", "--screenshot", "--state-out", "--data-dir", "--assets",
          "--window", "--seed", "--start", "--print-save", "--milestones", "--record", "--fullscreen"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(HostProcess, HeadlessRunWritesStateAndScreenshots) {
    testsupport::TempDir tmp;
    const std::string shot = tmp.file("shot.png"), state = tmp.file("state.json");
    testsupport::HostResult r =
        runHost({"--headless", "--start", "showcase", "--frames", "30", "--screenshot", "20:" + shot, "--state-out",
                 state, "--data-dir", tmp.file("data"), "--window", "270x480"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json json = nlohmann::json::parse(testsupport::readFile(state));
    EXPECT_EQ(json["frames"], 30);
    ASSERT_TRUE(json["scenes"].is_array());
    EXPECT_EQ(json["scenes"].size(), 1u);
    EXPECT_EQ(json["scenes"][0], "ShowcaseScene");

    int w = 0, h = 0, n = 0;
    // The 4 asks for RGBA pixels whatever the file holds, and n receives the file's own channel
    // count. The buffer belongs to stb and goes back through stbi_image_free.
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << "a PNG was written";
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    stbi_image_free(pixels);
}

namespace {

struct Milestone {
    std::string name;
    double ms = -1.0;
    long frames = -1;
};

/// The "milestone NAME MS FRAMES" lines of `out`, in order.
std::vector<Milestone> milestones(const std::string& out) {
    std::vector<Milestone> found;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string tag;
        Milestone m;
        if (words >> tag >> m.name >> m.ms >> m.frames && tag == "milestone") found.push_back(m);
    }
    return found;
}

}  // namespace

TEST(HostProcess, MilestonesOfStartUpComeOnceEachInOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"through the logos to the main menu (up from frame 241)",
         {"--milestones", "--frames", "300"},
         {"gl-context", "first-frame", "main-menu", "last-frame"}},
        {"a development start-up never shows the main menu",
         {"--milestones", "--start", "showcase", "--frames", "30"},
         {"gl-context", "first-frame", "last-frame"}},
        {"none without the option", {"--frames", "30"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir tmp;
        std::vector<std::string> arguments = {"--headless", "--no-java", "--data-dir", tmp.file("data")};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const testsupport::HostResult r = runHost(arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err;
        const auto found = milestones(r.out);
        ASSERT_EQ(found.size(), c.expected.size()) << r.out;
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].name, c.expected[i]);
            EXPECT_GE(found[i].ms, i ? found[i - 1].ms : 0.0) << "times go forward";
            EXPECT_GE(found[i].frames, i ? found[i - 1].frames : 0L) << "frames go forward";
        }
        if (!found.empty()) {
            EXPECT_EQ(found.back().frames, std::stol(c.arguments.back())) << "every frame ran";
        }
    }
}

TEST(HostProcess, ShowcasePushesItsPopupOverTheFrozenScreenAndPopsItAgain) {
    testsupport::TempDir tmp;
    // Every call is a new run from frame 1, not a continuation, with the frame count in the name
    // of its state file. The scenes are returned as a copy, so they outlive the parsed document.
    auto scenesAfter = [&](int frames) {
        const std::string state = tmp.file("state" + std::to_string(frames) + ".json");
        testsupport::HostResult r =
            runHost({"--headless", "--start", "showcase", "--frames", std::to_string(frames), "--state-out", state,
                     "--data-dir", tmp.file("data"), "--window", "270x480"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(testsupport::readFile(state))["scenes"];
    };
    // The three lengths fall before, during and after the popup: it is pushed after frame 60, is
    // on top at 200 and is gone by 320.
    EXPECT_EQ(scenesAfter(60), nlohmann::json::array({"ShowcaseScene"}));
    EXPECT_EQ(scenesAfter(200), nlohmann::json::array({"ShowcaseScene", "ShowcasePopup"}));
    EXPECT_EQ(scenesAfter(320), nlohmann::json::array({"ShowcaseScene"}));
}
