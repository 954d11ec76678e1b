#include "cycle/MidnightTimer_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>

namespace orvane {
namespace {

SYSTEMTIME Rule(WORD month, WORD nthSunday, WORD hour) {
    SYSTEMTIME rule{};
    rule.wMonth = month;
    rule.wDayOfWeek = 0;
    rule.wDay = nthSunday;  // 5: the last
    rule.wHour = hour;
    return rule;
}

TIME_ZONE_INFORMATION Zone(LONG bias, SYSTEMTIME standardFrom = {}, SYSTEMTIME daylightFrom = {}) {
    TIME_ZONE_INFORMATION zone{};
    zone.Bias = bias;
    zone.StandardDate = standardFrom;
    zone.DaylightDate = daylightFrom;
    zone.DaylightBias = daylightFrom.wMonth ? -60 : 0;
    return zone;
}

// UTC+1, summer time from the last Sunday of March, 02:00, to the last
// Sunday of October, 03:00.
const TIME_ZONE_INFORMATION CentralEurope = Zone(-60, Rule(10, 5, 3), Rule(3, 5, 2));
// UTC-3, summer time from the third Sunday of October, when the clocks jump
// from 00:00 to 01:00, to the third Sunday of February, when they fall back
// from 00:00 to 23:00 of the Saturday.
const TIME_ZONE_INFORMATION SouthAtMidnight = Zone(180, Rule(2, 3, 0), Rule(10, 3, 0));
// UTC-4, summer time (UTC-3) from the first Saturday of September to the
// first Saturday of April, each at 24:00, which Windows writes as
// 23:59:59.999 of the Saturday: in April the clocks go back from 24:00 to
// 23:00, and the Saturday's last hour comes twice, after the Sunday would
// have begun.
SYSTEMTIME SaturdayAtMidnight(WORD month) {
    SYSTEMTIME rule{};
    rule.wMonth = month;
    rule.wDayOfWeek = 6;
    rule.wDay = 1;
    rule.wHour = 23;
    rule.wMinute = 59;
    rule.wSecond = 59;
    rule.wMilliseconds = 999;
    return rule;
}
const TIME_ZONE_INFORMATION ChileLike = Zone(240, SaturdayAtMidnight(4), SaturdayAtMidnight(9));
// UTC+9 all year.
const TIME_ZONE_INFORMATION Tokyo = Zone(-540);

struct Utc {
    WORD year, month, day, hour, minute = 0, second = 0, ms = 0;
};

FILETIME FileTimeOf(const Utc& utc) {
    SYSTEMTIME time{};
    time.wYear = utc.year;
    time.wMonth = utc.month;
    time.wDay = utc.day;
    time.wHour = utc.hour;
    time.wMinute = utc.minute;
    time.wSecond = utc.second;
    time.wMilliseconds = utc.ms;
    FILETIME file{};
    SystemTimeToFileTime(&time, &file);
    return file;
}

ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

struct MidnightCase {
    const char* name;
    const TIME_ZONE_INFORMATION* zone;
    Utc now;
    Utc midnight;
};

TEST(NextLocalMidnight, IsTheFirstMomentOfTheNextLocalDateInEveryZone) {
    const MidnightCase cases[] = {
        {"before a day of 23 hours", &CentralEurope, {2026, 3, 28, 11}, {2026, 3, 28, 23}},
        {"in a day of 23 hours", &CentralEurope, {2026, 3, 29, 10}, {2026, 3, 29, 22}},
        {"before a day of 25 hours", &CentralEurope, {2026, 10, 24, 10}, {2026, 10, 24, 22}},
        {"in a day of 25 hours", &CentralEurope, {2026, 10, 25, 11}, {2026, 10, 25, 23}},
        {"no 00:00: the day begins at 01:00", &SouthAtMidnight, {2026, 10, 17, 15}, {2026, 10, 18, 3}},
        {"the day after the jump", &SouthAtMidnight, {2026, 10, 18, 12}, {2026, 10, 19, 2}},
        {"before the clocks fall back to 23:00", &SouthAtMidnight, {2027, 2, 20, 14}, {2027, 2, 21, 3}},
        {"in the first 23:30", &SouthAtMidnight, {2027, 2, 21, 1, 30}, {2027, 2, 21, 3}},
        {"in the second 23:30", &SouthAtMidnight, {2027, 2, 21, 2, 30}, {2027, 2, 21, 3}},
        // 2027-04-03 is the first Saturday of April; its 24:00 of summer
        // time is 03:00 UTC, and becomes 23:00.
        {"before the clocks go back from 24:00", &ChileLike, {2027, 4, 3, 15}, {2027, 4, 4, 4}},
        {"in the first 23:30 of the Saturday", &ChileLike, {2027, 4, 4, 2, 30}, {2027, 4, 4, 4}},
        {"just after the clocks went back", &ChileLike, {2027, 4, 4, 3, 0, 0, 1}, {2027, 4, 4, 4}},
        {"in the second 23:30 of the Saturday", &ChileLike, {2027, 4, 4, 3, 30}, {2027, 4, 4, 4}},
        {"the Sunday, in winter time", &ChileLike, {2027, 4, 4, 12}, {2027, 4, 5, 4}},
        {"the last day of a year", &Tokyo, {2026, 12, 31, 5}, {2026, 12, 31, 15}},
        {"the last day of a year in summer time", &SouthAtMidnight, {2026, 12, 31, 15}, {2027, 1, 1, 2}},
        {"a moment before midnight", &Tokyo, {2026, 12, 31, 14, 59, 59, 999}, {2026, 12, 31, 15}},
        {"at midnight: the next one", &Tokyo, {2026, 12, 31, 15}, {2027, 1, 1, 15}},
    };
    for (const MidnightCase& row : cases) {
        SCOPED_TRACE(row.name);
        const std::optional<FILETIME> midnight = NextLocalMidnight(FileTimeOf(row.now), row.zone);
        ASSERT_TRUE(midnight);
        // In seconds, for a readable difference.
        EXPECT_EQ(Ticks(FileTimeOf(row.midnight)) / 10000000, Ticks(*midnight) / 10000000);
        EXPECT_EQ(Ticks(FileTimeOf(row.midnight)), Ticks(*midnight));
    }
}

}  // namespace
}  // namespace orvane
