#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "foundation/DateUtils.h"

namespace {

using DateUtils::Date;

/// Runs the test body in a given time zone and restores the previous one.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) mOld = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (mOld)
            setenv("TZ", mOld->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> mOld;
};

constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

Date date(int year, int month, int day) {
    return Date{year - 1900, month - 1, day};
}

Date todayPlus(int days) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = 12;
    local.tm_mday += days;
    local.tm_isdst = -1;
    std::mktime(&local);
    return Date{local.tm_year, local.tm_mon, local.tm_mday};
}

TEST(DateUtilsTest, CurrentDateIsTodayInLocalTime) {
    ScopedTimeZone zone(kCentralEurope);
    const Date today = DateUtils::getCurrentDate();
    const Date reference = todayPlus(0);
    EXPECT_EQ(today.year, reference.year);
    EXPECT_EQ(today.month, reference.month);
    EXPECT_EQ(today.day, reference.day);
}

TEST(DateUtilsTest, DifferencesAroundToday) {
    for (const char* zone : {"UTC0", kCentralEurope}) {
        ScopedTimeZone scoped(zone);
        const Date today = DateUtils::getCurrentDate();
        EXPECT_EQ(DateUtils::getDaysDifference(today, today), 0) << zone;
        EXPECT_EQ(DateUtils::getDaysDifference(todayPlus(-1), today), 1) << zone;
        EXPECT_EQ(DateUtils::getDaysDifference(todayPlus(1), today), -1) << zone;
        EXPECT_EQ(DateUtils::getDaysDifference(todayPlus(-1)), 1) << zone;
        EXPECT_EQ(DateUtils::getDaysDifference(todayPlus(-10)), 10) << zone;
    }
}

TEST(DateUtilsTest, CalendarSpans) {
    ScopedTimeZone zone("UTC0");
    struct Case {
        Date from, to;
        int expected;
    };
    const Case cases[] = {
        {date(2023, 1, 1), date(2023, 2, 1), 31},    {date(2020, 2, 28), date(2020, 3, 1), 2},
        {date(2021, 2, 28), date(2021, 3, 1), 1},    {date(2023, 12, 31), date(2024, 1, 1), 1},
        {date(2024, 1, 1), date(2023, 1, 1), -365},  {date(2023, 7, 1), date(2023, 12, 1), 153},
        {date(1950, 1, 1), date(2049, 1, 1), 24855},
    };
    for (const Case& c : cases) EXPECT_EQ(DateUtils::getDaysDifference(c.from, c.to), c.expected) << c.expected;
}

TEST(DateUtilsTest, BothDatesTakeTodaysDaylightSavingFlag) {
    // Both dates are converted with today's daylight-saving flag, so the C library gives both
    // the same offset from UTC and a span across a change still counts whole days. Letting the
    // library pick each date's own flag instead would make the real span from winter to summer
    // an hour short of whole days, and count one day less.
    ScopedTimeZone zone(kCentralEurope);
    struct Case {
        Date from, to;
        int expected;
    };
    const Case cases[] = {
        {date(2023, 7, 1), date(2023, 12, 1), 153}, {date(2023, 1, 10), date(2023, 7, 1), 172},
        {date(2023, 3, 25), date(2023, 3, 27), 2},  {date(2023, 10, 28), date(2023, 10, 30), 2},
        {date(2023, 1, 10), date(2023, 2, 10), 31},
    };
    for (const Case& c : cases) EXPECT_EQ(DateUtils::getDaysDifference(c.from, c.to), c.expected) << c.expected;
}

}  // namespace
