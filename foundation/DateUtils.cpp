// Day differences: both dates are put into a copy of the current local time with hour, minute
// and second zeroed (every other field, the daylight-saving flag included, stays today's),
// converted with mktime, and the difftime of the two, truncated to a 32-bit integer, is divided
// by 86400 with truncation toward zero. A difference beyond the 32-bit range (about 68 years)
// is clamped to it.
#include "foundation/DateUtils.h"

#include <ctime>
#include <limits>

namespace DateUtils {

namespace {

constexpr int kSecondsPerDay = 86400;

std::tm localNow() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

int truncateToInt(double seconds) {
    constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
    constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
    if (!(seconds < kMax)) return std::numeric_limits<int>::max();
    if (!(seconds > kMin)) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

}  // namespace

Date getCurrentDate() {
    const std::tm local = localNow();
    return Date{local.tm_year, local.tm_mon, local.tm_mday};
}

int getDaysDifference(const Date& from, const Date& to) {
    std::tm midnight = localNow();
    midnight.tm_hour = 0;
    midnight.tm_min = 0;
    midnight.tm_sec = 0;
    std::tm toTime = midnight;
    toTime.tm_year = to.year;
    toTime.tm_mon = to.month;
    toTime.tm_mday = to.day;
    std::tm fromTime = midnight;
    fromTime.tm_year = from.year;
    fromTime.tm_mon = from.month;
    fromTime.tm_mday = from.day;
    const std::time_t tTo = std::mktime(&toTime);
    const std::time_t tFrom = std::mktime(&fromTime);
    return truncateToInt(std::difftime(tTo, tFrom)) / kSecondsPerDay;
}

int getDaysDifference(const Date& from) {
    return getDaysDifference(from, getCurrentDate());
}

}  // namespace DateUtils
