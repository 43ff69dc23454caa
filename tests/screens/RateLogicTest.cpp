// The rating question: when it comes (connection, days and visits), its answers and what they
// store.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "foundation/DateUtils.h"
#include "foundation/SaveManager.h"
#include "screens/RateLogic.h"
#include "tests/screens/GameScreensFixture.h"
#include "ui/MessageBox.h"

namespace {

/// 10 June 2024 and the days after it (the DateUtils count: years since 1900, months from 0).
constexpr DateUtils::Date kDay1{124, 5, 10};
constexpr DateUtils::Date kDay2{124, 5, 11};
constexpr DateUtils::Date kDay3{124, 5, 12};
constexpr DateUtils::Date kDay4{124, 5, 13};

class RateLogicTest : public GameScreensFixture {
protected:
    void SetUp() override {
        GameScreensFixture::SetUp();
        show(engine::Scene::create());
    }
    static SaveManager* save() { return SaveManager::getInstance(); }
    static int count() { return save()->getIntegerForKey(RateLogic::kCountKey, 0); }
    /// Shows the question (six visits stored, last asked the day before) and returns its box.
    static MessageBox* askOn(const DateUtils::Date& day, const DateUtils::Date& dayBefore) {
        save()->setIntegerForKey(RateLogic::kCountKey, RateLogic::kVisitsBeforeAsking);
        save()->setIntegerForKey(RateLogic::kLastYearKey, dayBefore.year + 1900);
        save()->setIntegerForKey(RateLogic::kLastMonthKey, dayBefore.month + 1);
        save()->setIntegerForKey(RateLogic::kLastDayKey, dayBefore.day);
        return RateLogic::rateGame(true, day);
    }
    /// Lets a shown box come up and take touches, then presses the back key and lets it close.
    void answerWithBackKey() {
        runFrames(33);
        pressBack();
        runFrames(10);
    }
};

TEST_F(RateLogicTest, AFreshInstallationCountsSixVisitsAsksOnTheSeventhAndNotAgainThatDay) {
    for (int visit = 1; visit <= 6; ++visit) {
        EXPECT_EQ(RateLogic::rateGame(true, kDay1), nullptr) << "visit " << visit;
        EXPECT_EQ(count(), visit);
    }
    MessageBox* question = RateLogic::rateGame(true, kDay1);
    ASSERT_NE(question, nullptr) << "the seventh visit asks";
    EXPECT_EQ(question->getTitle(), "Rate Blixo");
    EXPECT_EQ(question->getText(), "Having fun? Please take\na moment to rate Blixo!");
    ASSERT_EQ(question->getButtons().size(), 2u);
    EXPECT_EQ(question->getBackButtonIndex(), 0);
    EXPECT_EQ(storedValue(RateLogic::kLastYearKey), "2024") << "today is stored at once";
    EXPECT_EQ(storedValue(RateLogic::kLastMonthKey), "6");
    EXPECT_EQ(storedValue(RateLogic::kLastDayKey), "10");
    EXPECT_EQ(storedValue(RateLogic::kCountKey), "0");

    for (int visit = 0; visit < 10; ++visit) EXPECT_EQ(RateLogic::rateGame(true, kDay1), nullptr);
    EXPECT_EQ(count(), 0) << "visits on the day of the question do not count";
    EXPECT_EQ(RateLogic::rateGame(true, kDay2), nullptr);
    EXPECT_EQ(count(), 1) << "the next day counts again";
}

TEST_F(RateLogicTest, WithoutAConnectionNothingIsAskedOrCounted) {
    for (int visit = 0; visit < 10; ++visit) EXPECT_EQ(RateLogic::rateGame(false, kDay1), nullptr);
    EXPECT_EQ(storedValue(RateLogic::kCountKey), "(absent)");
}

TEST_F(RateLogicTest, TheDayChangesAcrossAMonthsEnd) {
    ASSERT_NE(askOn(DateUtils::Date{124, 0, 31}, DateUtils::Date{124, 0, 30}), nullptr);
    EXPECT_EQ(RateLogic::rateGame(true, DateUtils::Date{124, 0, 31}), nullptr);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(RateLogic::rateGame(true, DateUtils::Date{124, 1, 1}), nullptr);
    EXPECT_EQ(count(), 1) << "1 February is a day after 31 January";
}

TEST_F(RateLogicTest, TheBackKeyAnswersLaterAndTheThirdLaterEndsTheQuestions) {
    const DateUtils::Date days[] = {kDay1, kDay2, kDay3, kDay4};
    for (int later = 1; later <= 3; ++later) {
        SCOPED_TRACE(later);
        ASSERT_NE(askOn(days[later], days[later - 1]), nullptr);
        answerWithBackKey();
        EXPECT_EQ(storedValue(RateLogic::kLaterCountKey), std::to_string(later));
        EXPECT_EQ(storedValue(RateLogic::kRefusedKey), later < 3 ? "(absent)" : "1");
        EXPECT_EQ(stackSize(), 1u) << "the question closed";
    }
    EXPECT_EQ(askOn(DateUtils::Date{124, 6, 1}, kDay4), nullptr) << "never again";
}

TEST_F(RateLogicTest, DamagedStoredValuesNeitherOverflowNorStopTheCounting) {
    // Found by fuzz_rate_prompt: the year less 1900 overflowed for the smallest int, and "later"
    // added one to the largest. Dates are taken as any int, the counts as counts (0 and up).
    struct Case {
        const char* what;
        const char* year;
        const char* month;
        const char* count;
        const char* countAfter;
    };
    const Case cases[] = {
        {"the smallest ints", "-2147483648", "-2147483648", "-2147483648", "1"},
        {"a negative count", "2024", "6", "-7", "1"},
        {"not numbers", "year", "month", "many", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        save()->removeAllKeys();
        save()->setValueForKey(RateLogic::kLastYearKey, c.year);
        save()->setValueForKey(RateLogic::kLastMonthKey, c.month);
        save()->setValueForKey(RateLogic::kCountKey, c.count);
        EXPECT_EQ(RateLogic::rateGame(true, kDay1), nullptr);
        EXPECT_EQ(storedValue(RateLogic::kCountKey), c.countAfter);
    }
    save()->setValueForKey(RateLogic::kLaterCountKey, "2147483647");
    engine::RefPtr<RateLogic> logic(new RateLogic());
    logic->release();
    logic->pressedLater(nullptr);
    EXPECT_EQ(storedValue(RateLogic::kLaterCountKey), std::to_string(SaveManager::kMaxCount));
    EXPECT_EQ(storedValue(RateLogic::kRefusedKey), "1");
}

TEST_F(RateLogicTest, NowWithoutAConnectionShowsTheNoticeAndStoresNothing) {
    MessageBox* question = askOn(kDay2, kDay1);
    ASSERT_NE(question, nullptr);
    runFrames(33);
    tap(question->getButtons()[1].item.get());
    runFrames(12);
    MessageBox* notice = topLayer<MessageBox>();
    ASSERT_NE(notice, nullptr) << "the no-connection notice";
    EXPECT_EQ(notice->getTitle(), "No Connection");
    runFrames(33);
    pressBack();
    runFrames(25);  // the notice closes, then the rest of the question's shrink
    EXPECT_EQ(stackSize(), 1u) << "both boxes closed";
    EXPECT_EQ(storedValue(RateLogic::kRatedKey), "(absent)") << "the question will come again";
}

TEST_F(RateLogicTest, NowWithAConnectionStoresThatThePlayerRated) {
    MessageBox* question = askOn(kDay2, kDay1);
    ASSERT_NE(question, nullptr);
    auto* logic = dynamic_cast<RateLogic*>(question->getButtons()[1].target.get());
    ASSERT_NE(logic, nullptr);
    logic->answerNow(true);
    EXPECT_EQ(storedValue(RateLogic::kRatedKey), "1");
    EXPECT_EQ(askOn(kDay4, kDay3), nullptr) << "never asked again";
}

}  // namespace
