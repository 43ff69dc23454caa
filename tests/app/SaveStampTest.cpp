#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/desktop/SaveStamp.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "foundation/SaveManager.h"
#include "tests/support/GameTestSupport.h"
#include "tests/support/HostProcess.h"
#include "tests/support/TestSupport.h"

namespace {

/// A save store in a temporary data folder, and a file for the stamps' printed lines.
class SaveStampTest : public ::testing::Test {
protected:
    void SetUp() override {
        SaveManager::release();
        mOldWritable = engine::FileUtils::getInstance().getWritablePath();
        engine::FileUtils::getInstance().setWritablePath(mDir.path().string());
        engine::UserDefault::purge();
        mOut = std::fopen(mDir.file("out.txt").c_str(), "w");
        ASSERT_NE(mOut, nullptr);
    }
    void TearDown() override {
        if (mOut) std::fclose(mOut);
        SaveManager::release();
        engine::FileUtils::getInstance().setWritablePath(mOldWritable);
        engine::UserDefault::purge();
    }

    testsupport::TempDir mDir;
    std::string mOldWritable;
    std::FILE* mOut = nullptr;
};

}  // namespace

TEST(SaveStamp, PadRepeatsTheCountCutToItsLength) {
    struct Case {
        long count;
        const char* start;
        const char* end;
    };
    const Case cases[] = {{1, "1;1;1;", ";1;1;"},
                          {42, "42;42;", "42;42;"},
                          {1234, "1234;1234;", "1234;1234;"},
                          {12345678, "12345678;1", "12345678;123456"}};
    for (const Case& c : cases) {
        const std::string pad = savestamp::padFor(c.count);
        EXPECT_EQ(pad.size(), savestamp::kPadLength) << c.count;
        EXPECT_EQ(pad.rfind(c.start, 0), 0u) << c.count << ": " << pad.substr(0, 20);
        EXPECT_EQ(pad.substr(pad.size() - std::string(c.end).size()), c.end) << c.count;
    }
    EXPECT_NE(savestamp::padFor(12), savestamp::padFor(21)) << "the same digits in another count";
}

TEST_F(SaveStampTest, WritesNothingUntilTheGameLoadedItsStore) {
    testsupport::storeSaveBlock(mDir.path().string(), {{"coin_amount", "77"}, {savestamp::kCountKey, "5"}});
    EXPECT_FALSE(savestamp::stamp(mOut)) << "a write now would drop the saved coins";
    SaveManager::release();
    EXPECT_EQ(testsupport::reloadedSaveStore()->getValueForKey("coin_amount", "(absent)"), std::string("77"));
}

TEST_F(SaveStampTest, EachStampCountsOnFromTheSavedCountAndIsWrittenWithItsPad) {
    testsupport::storeSaveBlock(mDir.path().string(), {{"coin_amount", "77"}, {savestamp::kCountKey, "5"}});
    SaveManager::getInstance()->init();
    ASSERT_TRUE(savestamp::stamp(mOut));
    ASSERT_TRUE(savestamp::stamp(mOut));
    std::fclose(mOut);
    mOut = nullptr;
    EXPECT_EQ(testsupport::readFile(mDir.file("out.txt")), "saved 6\nsaved 7\n");

    // What the second stamp left on disk, as the next launch reads it.
    SaveManager* save = testsupport::reloadedSaveStore();
    EXPECT_EQ(save->getIntegerForKey(savestamp::kCountKey, 0), 7);
    EXPECT_EQ(save->getValueForKey(savestamp::kPadKey, ""), savestamp::padFor(7));
    EXPECT_EQ(save->getValueForKey("coin_amount", "(absent)"), std::string("77"));
}

TEST(SaveStampHost, TheHostStampsEveryNthFrameOnceTheStartUpLoadedTheStore) {
    testsupport::TempDir data;
    testsupport::storeSaveBlock(data.path().string(), {{"coin_amount", "77"}});
    const testsupport::HostResult run = testsupport::runHost(
        {"--headless", "--no-java", "--data-dir", data.path().string(), "--frames", "300", "--save-every", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The logos are shown for 3.5 s (210 frames) before the store is loaded.
    ASSERT_EQ(run.out.rfind("saved 1\n", 0), 0u) << run.out;
    const std::string last = run.out.substr(run.out.rfind("saved "));
    const std::string printed = testsupport::printSave(data.path().string());
    EXPECT_EQ("saved " + testsupport::savedValue(printed, savestamp::kCountKey) + "\n", last);
    const int count = std::stoi(last.substr(6));
    EXPECT_GE(count, 5);
    EXPECT_LE(count, 9) << "every tenth frame, none before the store is loaded after the logos (210 frames)";
    EXPECT_EQ(testsupport::savedValue(printed, savestamp::kPadKey), savestamp::padFor(count));
    EXPECT_EQ(testsupport::savedValue(printed, "coin_amount"), "77") << "the game's own entries stay";
}
