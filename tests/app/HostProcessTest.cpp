#include <gtest/gtest.h>

#include <stb_image.h>

#include <nlohmann/json.hpp>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

using testsupport::runHost;

TEST(HostProcess, BadOptionsAndUnreadableFilesGiveOneLineAndAFailureStatus) {
    testsupport::TempDir tmp;
    struct Case {
        std::vector<std::string> args;
        bool usage;
    };
    const Case cases[] = {
        {{"--no-such-option"}, true},
        {{"--frames", "many"}, true},
        {{"--headless", "--data-dir", tmp.file("d"), "--script", tmp.file("missing.txt")}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--assets", tmp.file("no-assets")}, false},
        {{"--headless", "--data-dir", tmp.file("d"), "--start", "nowhere"}, false},
    };
    for (const Case& c : cases) {
        testsupport::HostResult r = runHost(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args[0];
        ASSERT_FALSE(r.err.empty());
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "exactly one line: " << r.err;
        EXPECT_EQ(r.err.rfind("blixo: ", 0), 0u) << r.err;
    }
}

TEST(HostProcess, HelpListsTheOptions) {
    testsupport::HostResult r = runHost({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--fixed-dt", "--script", "--screenshot", "--state-out",
                               "--data-dir", "--assets", "--window", "--seed", "--start", "--print-save"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

TEST(HostProcess, HeadlessRunWritesStateAndScreenshots) {
    testsupport::TempDir tmp;
    const std::string shot = tmp.file("shot.png"), state = tmp.file("state.json");
    testsupport::HostResult r = runHost({"--headless", "--start", "showcase", "--frames", "30", "--screenshot",
                                         "20:" + shot, "--state-out", state, "--data-dir", tmp.file("data"),
                                         "--window", "270x480"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json json = nlohmann::json::parse(testsupport::readFile(state));
    EXPECT_EQ(json["frames"], 30);
    ASSERT_TRUE(json["scenes"].is_array());
    EXPECT_EQ(json["scenes"].size(), 1u);
    EXPECT_EQ(json["scenes"][0], "ShowcaseScene");

    int w = 0, h = 0, n = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &n, 4);
    ASSERT_NE(pixels, nullptr) << "a PNG was written";
    EXPECT_EQ(w, 270);
    EXPECT_EQ(h, 480);
    stbi_image_free(pixels);
}

TEST(HostProcess, ShowcasePushesItsPopupOverTheFrozenScreenAndPopsItAgain) {
    testsupport::TempDir tmp;
    auto scenesAfter = [&](int frames) {
        const std::string state = tmp.file("state" + std::to_string(frames) + ".json");
        testsupport::HostResult r = runHost({"--headless", "--start", "showcase", "--frames", std::to_string(frames),
                                             "--state-out", state, "--data-dir", tmp.file("data"), "--window",
                                             "270x480"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return nlohmann::json::parse(testsupport::readFile(state))["scenes"];
    };
    EXPECT_EQ(scenesAfter(60), nlohmann::json::array({"ShowcaseScene"}));
    EXPECT_EQ(scenesAfter(200), nlohmann::json::array({"ShowcaseScene", "ShowcasePopup"}));
    EXPECT_EQ(scenesAfter(320), nlohmann::json::array({"ShowcaseScene"}));
}
