// The judgement scripts/kill-test passes on a data folder after a kill, run on folders made to
// look like every outcome a kill can leave: a check that passed every store would prove nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/desktop/SaveStamp.h"
#include "foundation/SaveManager.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

/// A store as a stamp leaves it: the game's coins, write `count` and the pad of `padCount`.
SaveManager::Entries stampedEntries(long count, long padCount) {
    return {{"coin_amount", "77"},
            {savestamp::kCountKey, std::to_string(count)},
            {savestamp::kPadKey, savestamp::padFor(padCount)}};
}

void storeStamped(const fs::path& dir, long count) {
    testsupport::storeSaveBlock(dir.string(), stampedEntries(count, count));
}

std::string settingsFile(const fs::path& dir) {
    return (dir / "settings.plist").string();
}

/// What the check says of `dir`: "good" or "bad: REASON".
std::string judge(const fs::path& dir, const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {testsupport::sourceDir() + "/scripts/kill-test", "--host", testsupport::hostPath(),
                                    "--check-folder", dir.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const testsupport::HostResult run = testsupport::runHostAt("/bin/bash", all);
    std::string out = run.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    EXPECT_EQ(run.exitCode, out == "good" ? 0 : 1) << out << "\n" << run.err;
    return out;
}

}  // namespace

TEST(KillTestCheck, TellsTheLastOrTheNextCompleteStoreFromEveryBadOne) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> leave;
        std::vector<std::string> arguments;
        const char* verdict;
    };
    const Case cases[] = {
        {"no launch wrote yet", [](const fs::path&) {}, {}, "good"},
        {"the last write printed", [](const fs::path& d) { storeStamped(d, 7); }, {"--printed", "7"}, "good"},
        {"the write under way was done", [](const fs::path& d) { storeStamped(d, 8); }, {"--printed", "7"}, "good"},
        {"no stamp printed, the store found", [](const fs::path& d) { storeStamped(d, 7); }, {"--last", "7"}, "good"},
        {"the game's own store before any stamp",
         [](const fs::path& d) {
             testsupport::storeSaveBlock(d.string(), {{"coin_amount", "77"}});
         },
         {},
         "good"},
        {"an older write",
         [](const fs::path& d) { storeStamped(d, 6); },
         {"--printed", "7"},
         "bad: the store holds write 6, but the last written was 7"},
        {"a write from the future",
         [](const fs::path& d) { storeStamped(d, 9); },
         {"--printed", "7"},
         "bad: the store holds write 9, but the last written was 7"},
        {"two writes mixed",
         [](const fs::path& d) { testsupport::storeSaveBlock(d.string(), stampedEntries(8, 7)); },
         {"--printed", "7"},
         "bad: the pad of write 8 does not match it: a mixed store"},
        {"half a file",
         [](const fs::path& d) {
             storeStamped(d, 7);
             const std::string whole = testsupport::readFile(settingsFile(d));
             testsupport::writeFile(settingsFile(d), whole.substr(0, whole.size() / 2));
         },
         {"--printed", "7"},
         "bad: the settings file is damaged"},
        {"no file after a write", [](const fs::path&) {}, {"--printed", "7"}, "bad: the settings file is missing"},
        {"no file where a store was", [](const fs::path&) {}, {"--had-store"}, "bad: the settings file is missing"},
        {"an empty store",
         [](const fs::path& d) { testsupport::storeSaveBlock(d.string(), {}); },
         {"--had-store"},
         "bad: the store is empty"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        c.leave(dir.path());
        EXPECT_EQ(judge(dir.path(), c.arguments), c.verdict) << c.what;
    }
}

TEST(KillTestCheck, ADamagedFileMustSurviveAsItWasOrKeptAside) {
    const std::string damaged = "<?xml version=\"1.0\"?><plist><dict><key>SavedDa";
    struct Case {
        const char* what;
        const char* settings;  // null: no settings file
        const char* aside;     // null: no settings.plist.damaged
        bool newStore;
        const char* verdict;
    };
    const Case cases[] = {
        {"not written over yet", "damaged", nullptr, false, "good"},
        {"kept aside, nothing new yet", nullptr, "damaged", false, "good"},
        {"kept aside, a new store", nullptr, "damaged", true, "good"},
        {"written over without a copy", nullptr, nullptr, true, "bad: the damaged settings file was lost"},
        {"another file kept aside", nullptr, "other", true, "bad: the damaged settings file was lost"},
    };
    for (const Case& c : cases) {
        testsupport::TempDir dir;
        const std::string planted = dir.file("planted.bytes");
        testsupport::writeFile(planted, damaged);
        const fs::path data = dir.path() / "data";
        fs::create_directories(data);
        auto bytes = [&](const std::string& which) { return which == "damaged" ? damaged : "something else"; };
        if (c.newStore) storeStamped(data, 1);
        if (c.settings) testsupport::writeFile(settingsFile(data), bytes(c.settings));
        if (c.aside) testsupport::writeFile(settingsFile(data) + ".damaged", bytes(c.aside));
        std::vector<std::string> arguments = {"--planted", planted};
        if (c.newStore) arguments.insert(arguments.end(), {"--printed", "1"});
        EXPECT_EQ(judge(data, arguments), c.verdict) << c.what;
    }
}
