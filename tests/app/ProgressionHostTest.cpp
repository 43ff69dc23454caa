// Progress through the desktop host: what a saved game brings into a launch, and what a played
// run leaves in the save store and the state dump.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "foundation/SaveManager.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

/// Stores `entries` as the save block of the user settings in `dataDir`, as an earlier launch
/// would have.
void writeSave(const std::string& dataDir, const SaveManager::Entries& entries) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string oldWritable = files.getWritablePath();
    files.setWritablePath(dataDir);
    engine::UserDefault::purge();
    engine::UserDefault::getInstance().setStringForKey("SavedDataKey", SaveManager::encodeBlock(entries));
    ASSERT_TRUE(engine::UserDefault::getInstance().flush());
    engine::UserDefault::purge();
    files.setWritablePath(oldWritable);
}

/// Runs the host headless for `frames` frames with the given extra options and returns its state
/// dump.
nlohmann::json runForState(const testsupport::TempDir& tmp, const std::string& dataDir, int frames,
                           std::vector<std::string> options = {}) {
    const std::string state = tmp.file("state.json");
    std::vector<std::string> args = {"--headless",           "--data-dir",  dataDir, "--frames",
                                     std::to_string(frames), "--state-out", state};
    args.insert(args.end(), options.begin(), options.end());
    const testsupport::HostResult result = testsupport::runHost(args);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return nlohmann::json::parse(testsupport::readFile(state), nullptr, false);
}

}  // namespace

TEST(ProgressionHost, ASavedOutfitIsWornAfterStartUp) {
    testsupport::TempDir tmp;
    const std::string data = tmp.file("data");
    writeSave(data, {{"first_play", "0"},
                     {"store_legs_et.png_bought", "1"},
                     {"store_head_et.png_bought", "1"},
                     {"store_head_hippie.png_bought", "1"},
                     {"selected_part_0", "et_"},
                     {"selected_part_1", "et_"}});
    // The start-up screen hands over after 3.5 s and a 0.5 s fade.
    const nlohmann::json state = runForState(tmp, data, 300);
    ASSERT_TRUE(state.contains("parts")) << state.dump();
    EXPECT_EQ(state["parts"]["head"], "et_");
    EXPECT_EQ(state["parts"]["legs"], "et_");
    EXPECT_EQ(state["parts"]["bought"], nlohmann::json::parse("[0, 4, 11]"));
}
