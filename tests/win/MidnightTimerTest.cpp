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
