// The save store across launches of the desktop host: --print-save shows the stored block, and
// what one launch of the game writes is there in the next one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "foundation/SaveManager.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

/// Puts `savedText` under "SavedDataKey" of the user settings in `dataDir`, as the game's
/// store would.
void writeSettings(const std::string& dataDir, const std::string& savedText) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string oldWritable = files.getWritablePath();
    files.setWritablePath(dataDir);
    engine::UserDefault::purge();
    engine::UserDefault::getInstance().setStringForKey("SavedDataKey", savedText);
    ASSERT_TRUE(engine::UserDefault::getInstance().flush());
    engine::UserDefault::purge();
    files.setWritablePath(oldWritable);
}

testsupport::HostResult printSave(const std::string& dataDir) {
    return testsupport::runHost({"--print-save", "--data-dir", dataDir});
}

TEST(PersistenceHost, PrintSaveListsEveryEntryInKeyOrderAndChangesNothing) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    const SaveManager::Entries entries = {
        {"first_play", "0"}, {"ContinueCount", "3"}, {"CoinAmount", "120"},
        {"note", "a: b"},    {"empty", ""},          {"BestScore_x", "-7"},
    };
    writeSettings(data, SaveManager::encodeBlock(entries));
    const std::string settingsBefore = testsupport::readFile(data + "/settings.plist");
    ASSERT_FALSE(settingsBefore.empty());

    const testsupport::HostResult r = printSave(data);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out,
              "BestScore_x: -7\n"
              "CoinAmount: 120\n"
              "ContinueCount: 3\n"
              "empty: \n"
              "first_play: 0\n"
              "note: a: b\n");
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(testsupport::readFile(data + "/settings.plist"), settingsBefore) << "reading writes nothing";
}

TEST(PersistenceHost, AMissingOrRejectedBlockPrintsNothing) {
    std::string altered = SaveManager::encodeBlock({{"CoinAmount", "120"}});
    altered[0] = altered[0] == 'A' ? 'B' : 'A';
    const std::map<std::string, std::string> cases = {
        {"no settings file", ""},
        {"not Base64", "#### not a block ####"},
        {"12 bytes: not a multiple of 8", "AAAAAAAAAAAAAAAA"},
        {"first block altered", altered},
        {"8 bytes: shorter than a block", "AAAAAAAAAAA="},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        testsupport::TempDir tmp;
        const std::string data = tmp.file("data");
        if (what != "no settings file") writeSettings(data, text);
        const testsupport::HostResult r = printSave(data);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.out, "");
    }
}

/// Six taps (down and up) of the first run's tutorial once the start-up screen has gone, then a
/// quit.
std::string tutorialScript() {
    // The main menu is up from frame 241 on; its play button fades over to the run in 0.625 s.
    std::string script = "250 click go_btn_play.png\n";
    for (int i = 0; i < 6; ++i) {
        const int frame = 300 + 30 * i;
        script += std::to_string(frame) + " down 320 400\n";
        script += std::to_string(frame + 12) + " up 320 400\n";
    }
    return script + "560 quit\n";
}

TEST(PersistenceHost, WhatOneLaunchWritesTheNextOneReads) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    // An earlier launch left a wallet behind.
    writeSettings(data, SaveManager::encodeBlock({{"CoinAmount", "40"}}));

    // The game from launch: start-up screen, services, main menu, the first run's tutorial passed
    // by six taps; the store is written when the tutorial ends.
    const std::string script = tmp.file("script.txt");
    testsupport::writeFile(script, tutorialScript());
    const testsupport::HostResult run =
        testsupport::runHost({"--headless", "--frames", "2000", "--seed", "1", "--script", script, "--data-dir", data});
    ASSERT_EQ(run.exitCode, 0) << run.err;

    const testsupport::HostResult r = printSave(data);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("first_play: 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("CoinAmount: 40\n"), std::string::npos)
        << "the launch loaded the store before it wrote it again:\n"
        << r.out;
}

TEST(PersistenceHost, ASettingsFileThatCannotBeReadIsLeftAsItIsAndTheGamePlaysOn) {
    struct Case {
        const char* what;
        bool possible;
    };
    // Root reads a file without read permission, but not its own memory at offset 0 (an I/O
    // error).
    const Case cases[] = {{"no read permission", ::geteuid() != 0}, {"an I/O error", fs::exists("/proc/self/mem")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.possible) continue;
        testsupport::TempDir tmp;
        const std::string data = tmp.file("data");
        const std::string settings = data + "/settings.plist";
        SaveManager::Entries entries;
        for (int i = 0; i < 300; ++i) entries["saved_objective_" + std::to_string(i)] = "1.000000";
        writeSettings(data, SaveManager::encodeBlock(entries));
        const std::string before = testsupport::readFile(settings);
        if (c.what == std::string("an I/O error")) {
            fs::remove(settings);
            fs::create_symlink("/proc/self/mem", settings);
        } else {
            fs::permissions(settings, fs::perms::none);
        }

        const testsupport::HostResult r = testsupport::runHost(
            {"--headless", "--data-dir", data, "--start", "run", "--use-powerup", "1", "--frames", "120"});
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::size_t lines = 0;
        for (std::size_t at = r.err.find("settings.plist"); at != std::string::npos;
             at = r.err.find("settings.plist", at + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << r.err;
        if (fs::is_symlink(settings)) {
            EXPECT_EQ(fs::read_symlink(settings), "/proc/self/mem");
        } else {
            fs::permissions(settings, fs::perms::owner_read);
            EXPECT_EQ(testsupport::readFile(settings), before);
        }
        EXPECT_FALSE(fs::exists(settings + ".tmp"));
    }
}

}  // namespace
