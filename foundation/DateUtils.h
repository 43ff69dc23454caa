#pragma once

#include <cstdint>

/// Calendar dates in local time and whole-day differences between them.
namespace DateUtils {

/// A date as the C library's broken-down local time holds it.
struct Date {
    std::int32_t year;   ///< years since 1900
    std::int32_t month;  ///< 0 for January to 11 for December
    std::int32_t day;    ///< day of the month, 1-31
};

/// Today's date in local time.
Date getCurrentDate();
/// Whole days from `from` to `to`, positive when `to` is later. Both dates are taken as local
/// midnight with today's daylight-saving flag (so a C library that does not honour that flag
/// for both may count a span across a daylight-saving change one day short).
int getDaysDifference(const Date& from, const Date& to);
/// getDaysDifference(from, today).
int getDaysDifference(const Date& from);

}  // namespace DateUtils
