// Counting labels: the text (grouping, prefix and suffix, truncation), the counting steps at the
// floor rate and the adaptive rate, counting down, instant mode.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/TestSupport.h"
#include "ui/NumberLabel.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Each test gets a fresh label showing "0", whose count starts from 0. The tests call the label's
// update by hand, so each one chooses its own time steps.
class NumberLabelTest : public testsupport::DirectorTest {
protected:
    void SetUp() override {
        DirectorTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::getInstance();
        // Taken before the test path is added: FileUtils is a shared instance, and TearDown hands
        // this list back so that the next test does not inherit the extra path.
        mSavedSearchPaths = files.getSearchPaths();
        files.addSearchPath(testsupport::assetsDir());
        mLabel = NumberLabel::labelWithString("0", "obelixpro_regular_12.fnt");
        ASSERT_NE(mLabel, nullptr);
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths(mSavedSearchPaths);
        DirectorTest::TearDown();
    }
    /// Counts frame by frame until the label stops updating; the number of frames it took.
    int countToEnd(int limit = 1000) {
        // A label that is already at rest gives 0. The limit ends the loop for a label that never
        // arrives, and the count returned is then the limit itself.
        int frames = 0;
        while (mLabel->isUpdating() && frames < limit) {
            mLabel->update(kFrame);
            ++frames;
        }
        return frames;
    }

    NumberLabel* mLabel = nullptr;
    std::vector<std::string> mSavedSearchPaths;
};

struct TextCase {
    float value;
    bool separator;
    const char* prefix;
    const char* suffix;
    const char* expected;
};

TEST_F(NumberLabelTest, TextIsThePrefixTheTruncatedNumberAndTheSuffix) {
    // The rows share one label, so each sets the separator, the prefix and the suffix again;
    // otherwise "=" from one row would show in the next. -1500.7 gives "-1,500" because the
    // fraction is cut towards zero, where rounding down would give -1,501.
    const TextCase cases[] = {
        {1234.0f, true, "", "", "1,234"},          {1234.0f, false, "", "", "1234"}, {9.6f, true, "", "", "9"},
        {1234567.0f, true, "=", "", "=1,234,567"}, {30.0f, true, "", " M", "30 M"},  {-1500.7f, true, "", "", "-1,500"},
        {0.0f, true, "=", " M", "=0 M"},           {999.99f, true, "", "", "999"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.expected);
        mLabel->setUseSeparator(c.separator);
        mLabel->setPrefix(c.prefix);
        mLabel->setSuffix(c.suffix);
        // With true the number is shown at once, so the text can be read without an update.
        mLabel->setNumber(c.value, true);
        EXPECT_EQ(mLabel->getString(), c.expected);
    }
}

TEST_F(NumberLabelTest, TheTextShowsUntilTheFirstRefreshWhichAppliesPrefixAndSuffix) {
    NumberLabel* label = NumberLabel::labelWithString("start", "obelixpro_regular_12.fnt");
    ASSERT_NE(label, nullptr);
    label->setPrefix("=");
    label->setSuffix(" M");
    EXPECT_EQ(label->getString(), "start");
    label->setNumber(5.0f, false);
    EXPECT_EQ(label->getString(), "start") << "counting happens in update";
    // One frame at the floor rate covers about 16.7, more than the 5 needed, so this single update
    // reaches the target.
    label->update(kFrame);
    EXPECT_EQ(label->getString(), "=5 M");
}

TEST_F(NumberLabelTest, ASmallChangeCountsAtTheFloorRate) {
    mLabel->setNumber(10.0f, false);
    EXPECT_TRUE(mLabel->isUpdating());
    mLabel->update(0.005f);
    EXPECT_FLOAT_EQ(mLabel->getShownNumber(), 5.0f) << "1000 per second";
    EXPECT_TRUE(mLabel->isUpdating());
    mLabel->update(0.005f);
    EXPECT_FALSE(mLabel->isUpdating()) << "10 takes 0.01 s";
    EXPECT_EQ(mLabel->getString(), "10");

    // A frame adds 1000 / 60, about 16.7, so 300 takes 18 frames. The tolerance of one allows for
    // float rounding, which can leave a tiny rest for an extra frame.
    mLabel->setNumber(310.0f, false);
    EXPECT_NEAR(countToEnd(), 18, 1) << "300 more at 1000 per second take 0.3 s";
}

TEST_F(NumberLabelTest, ALargeChangeStartsFastAndSlowsToTheFloor) {
    mLabel->setNumber(5000.0f, false);
    mLabel->update(0.01f);
    EXPECT_FLOAT_EQ(mLabel->getShownNumber(), 50.0f) << "5000 per second at first";
    // The target changes in mid-count and the shown number stays at 50. The 600 left would give a
    // rate below the floor, so 0.01 s adds 1000 * 0.01 = 10.
    mLabel->setNumber(50.0f + 600.0f, false);
    mLabel->update(0.01f);
    EXPECT_FLOAT_EQ(mLabel->getShownNumber(), 60.0f) << "600 to go: the floor of 1000 per second";
    mLabel->setNumber(100000.0f, false);
    // From 60 there are 99,940 to go: ln(99.94) is about 4.6 s down to 1000, plus 1 s at the
    // floor, so roughly 336 frames. The default limit of 1000 lies above the accepted range, so a
    // label that never arrives fails too.
    const int frames = countToEnd();
    // An exponential approach over 1 s per e-fold down to 1000 to go, then 1 s at the floor.
    EXPECT_GT(frames, 4 * 60);
    EXPECT_LT(frames, 7 * 60);
    EXPECT_EQ(mLabel->getString(), "100,000");
}

TEST_F(NumberLabelTest, CountingDownNeverPassesTheTarget) {
    mLabel->setNumber(500.0f, true);
    mLabel->setNumber(100.0f, false);
    float lowest = 500.0f;
    // The 400 down take 0.4 s, or 24 frames. Running 60 goes on well after the arrival, and the
    // minimum would keep any dip below 100.
    for (int frame = 0; frame < 60; ++frame) {
        mLabel->update(kFrame);
        lowest = std::min(lowest, mLabel->getShownNumber());
    }
    EXPECT_EQ(lowest, 100.0f) << "it ends on the target";
    EXPECT_EQ(mLabel->getString(), "100");
}

TEST_F(NumberLabelTest, ShownNumbersBetweenWholeOnesStillCount) {
    mLabel->setNumber(9.6f, true);
    mLabel->setNumber(10.0f, false);
    EXPECT_EQ(mLabel->getString(), "9");
    EXPECT_TRUE(mLabel->isUpdating());
    // The rest up to 10 is far less than one frame covers at the floor rate, so one update
    // finishes the count.
    mLabel->update(kFrame);
    EXPECT_FALSE(mLabel->isUpdating());
    EXPECT_EQ(mLabel->getString(), "10");
}

TEST_F(NumberLabelTest, ASlowFloorStillArrivesAndNoTimeMovesNothing) {
    mLabel->setSpeed(0.0f);
    mLabel->setNumber(10.0f, false);
    // The step is rate times elapsed time, so zero seconds must leave the shown number at exactly
    // 0.
    mLabel->update(0.0f);
    EXPECT_EQ(mLabel->getShownNumber(), 0.0f);
    // With 10 to go the adaptive rate is at most 10 per second, so a floor of 12 governs the whole
    // count: 0.2 per frame.
    mLabel->setSpeed(12.0f);
    EXPECT_NEAR(countToEnd(), 50, 1) << "12 per second for 10: 50 frames";
}

TEST_F(NumberLabelTest, InstantModeJumps) {
    mLabel->setInstantMode(true);
    mLabel->setNumber(4321.0f, false);
    EXPECT_EQ(mLabel->getString(), "4,321");
    EXPECT_FALSE(mLabel->isUpdating());
    mLabel->setInstantMode(false);
    // Leaves a count pending before the mode is switched back on. The 679 to go would take about
    // 41 frames at the floor rate, so arriving in one update shows that the mode also ends a count
    // already under way.
    mLabel->setNumber(5000.0f, false);
    mLabel->setInstantMode(true);
    mLabel->update(kFrame);
    EXPECT_EQ(mLabel->getString(), "5,000");
}

}  // namespace
