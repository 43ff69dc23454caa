// The install tree: `cmake --install` of this build into a temporary prefix (with a space in its
// name), then the installed game moved elsewhere and run headless from another working folder,
// without --assets. It must find the installed assets and Java side and draw the same main menu
// as the build tree's game; the menu entry and the icons must be what a desktop reads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

/// Frames until the main menu has replaced the start-up logos and its fade.
constexpr const char* kFramesToMenu = "300";
/// The icon sizes the asset generator draws.
constexpr int kIconSizes[] = {48, 128, 256};

/// Installs this build under `prefix`; a failed install fails the test.
void install(const fs::path& prefix) {
    const testsupport::HostResult r =
        testsupport::runProgram(BLIXO_CMAKE_COMMAND, {"--install", BLIXO_BUILD_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
}

/// The key=value lines of a desktop entry's [Desktop Entry] group.
std::map<std::string, std::string> desktopEntry(const std::string& text) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(text);
    std::string line, group;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '[') {
            group = line;
        } else if (group == "[Desktop Entry]" && line.find('=') != std::string::npos) {
            keys[line.substr(0, line.find('='))] = line.substr(line.find('=') + 1);
        }
    }
    return keys;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

Picture loadPicture(const fs::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 4);
    if (!pixels) return {};
    p.rgba.assign(pixels, pixels + static_cast<std::size_t>(p.width) * p.height * 4);
    stbi_image_free(pixels);
    return p;
}

TEST(InstallTree, TheInstalledGameFindsItsAssetsAndJavaSideFromAnotherFolderAfterAMove) {
    testsupport::TempDir tmp;
    const fs::path prefix = tmp.path() / "install prefix";
    install(prefix);
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/blixo/blixo-java.jar"));
    EXPECT_TRUE(fs::is_regular_file(prefix / "share/blixo/assets/language_en"));
    EXPECT_FALSE(fs::exists(prefix / "share/blixo/assets/review")) << "review pictures are not assets";
    EXPECT_FALSE(fs::exists(prefix / "share/blixo/assets/contact-sheet.png"));

    // Nothing of the build's or of the prefix's paths is kept: the tree still works moved.
    const fs::path moved = tmp.path() / "moved" / "elsewhere";
    fs::create_directories(moved.parent_path());
    fs::rename(prefix, moved);
    const fs::path workingDir = tmp.path() / "working";
    fs::create_directories(workingDir);
    const std::vector<std::string> run = {"--headless",
                                          "--frames",
                                          kFramesToMenu,
                                          "--seed",
                                          "7",
                                          "--window",
                                          "270x480",
                                          "--screenshot",
                                          std::string(kFramesToMenu) + ":shot.png",
                                          "--state-out",
                                          "state.json",
                                          "--data-dir",
                                          "data"};
    const testsupport::HostResult installed =
        testsupport::runProgram((moved / "bin/blixo").string(), run, workingDir.string());
    ASSERT_EQ(installed.exitCode, 0) << installed.err;
    EXPECT_EQ(installed.err, "") << "assets and jar found, nothing to report";
    const nlohmann::json state =
        nlohmann::json::parse(testsupport::readFile((workingDir / "state.json").string()), nullptr, false);
    EXPECT_EQ(state["frames"], 300);
    EXPECT_EQ(state["scenes"], nlohmann::json::array({"MainMenuScene"}));
    EXPECT_EQ(state["score"]["java"], true) << "the installed blixo-java.jar was found";
    EXPECT_TRUE(fs::is_regular_file(workingDir / "data" / "settings.plist")) << "the data folder is the one passed";

    // The build tree's game, run the same way, draws the same menu.
    const fs::path buildRun = tmp.path() / "build-run";
    fs::create_directories(buildRun);
    const testsupport::HostResult built = testsupport::runProgram(testsupport::hostPath(), run, buildRun.string());
    ASSERT_EQ(built.exitCode, 0) << built.err;
    const Picture fromInstall = loadPicture(workingDir / "shot.png");
    const Picture fromBuild = loadPicture(buildRun / "shot.png");
    ASSERT_EQ(fromInstall.width, 270);
    ASSERT_EQ(fromInstall.height, 480);
    EXPECT_TRUE(fromInstall.rgba == fromBuild.rgba) << "the installed game draws the build tree's main menu";
}

TEST(InstallTree, WithoutTheInstalledAssetsTheGameSaysWhereItLookedAndWhatToPass) {
    testsupport::TempDir tmp;
    const fs::path prefix = tmp.path() / "prefix";
    install(prefix);
    fs::remove_all(prefix / "share/blixo/assets");
    const testsupport::HostResult r = testsupport::runProgram(
        (prefix / "bin/blixo").string(), {"--headless", "--frames", "5", "--no-java", "--data-dir", tmp.file("data")});
    EXPECT_NE(r.exitCode, 0);
    const fs::path real = fs::canonical(prefix);
    EXPECT_NE(r.err.find("'" + (real / "share/blixo/assets").string() + "'"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--assets DIR"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;

    const testsupport::HostResult passed = testsupport::runProgram(
        (prefix / "bin/blixo").string(), {"--headless", "--frames", "5", "--no-java", "--data-dir", tmp.file("data"),
                                          "--assets", testsupport::assetsDir()});
    EXPECT_EQ(passed.exitCode, 0) << passed.err;
    EXPECT_EQ(passed.err, "");
}

TEST(InstallTree, TheMenuEntryStartsTheInstalledGameWithItsIcon) {
    testsupport::TempDir tmp;
    const fs::path prefix = tmp.path() / "install prefix";
    install(prefix);
    const fs::path entryFile = prefix / "share/applications/blixo.desktop";
    const std::map<std::string, std::string> entry = desktopEntry(testsupport::readFile(entryFile.string()));
    EXPECT_EQ(entry.count("Type") ? entry.at("Type") : "", "Application");
    EXPECT_EQ(entry.count("Name") ? entry.at("Name") : "", "Blixo");
    EXPECT_EQ(entry.count("Exec") ? entry.at("Exec") : "", "\"" + (prefix / "bin/blixo").string() + "\"")
        << "the installed binary, quoted for the space in its path";
    EXPECT_EQ(entry.count("Icon") ? entry.at("Icon") : "", "blixo");
    EXPECT_EQ(entry.count("Terminal") ? entry.at("Terminal") : "", "false");
    EXPECT_NE((entry.count("Categories") ? entry.at("Categories") : "").find("Game;"), std::string::npos);

    const testsupport::HostResult valid = testsupport::runProgram("desktop-file-validate", {entryFile.string()});
    EXPECT_EQ(valid.exitCode, 0) << "desktop-file-validate (desktop-file-utils): " << valid.out << valid.err;
    EXPECT_EQ(valid.out + valid.err, "") << "no hints or warnings";

    for (const int size : kIconSizes) {
        const std::string side = std::to_string(size);
        SCOPED_TRACE(side);
        const fs::path icon = prefix / "share/icons/hicolor" / (side + "x" + side) / "apps" / "blixo.png";
        const Picture p = loadPicture(icon);
        ASSERT_EQ(p.width, size) << icon << " is a PNG of " << side << " pixels a side";
        ASSERT_EQ(p.height, size);
        auto alpha = [&p](int x, int y) { return p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4 + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << "a transparent corner around the rounded square";
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << "an opaque picture";
    }
}

}  // namespace
