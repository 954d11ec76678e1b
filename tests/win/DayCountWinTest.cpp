/*
 * Checks day numbers, calendar validity and the count of lived days against fixed values, and
 * CTime's local time against GetLocalTime. The fixed cases share one scale: the day numbers
 * expected of ToOleDate also explain the counts expected of CountLivedDays. The last test changes
 * the time zone setting of the whole process and clears it at its end.
 */
#include "grid/DayCount_win.h"

#include <gtest/gtest.h>

#include "framework/Time_win.h"
#include "grid/DayCount.h"

namespace orvane {
namespace {

SYSTEMTIME Time(WORD year, WORD month, WORD day, WORD hour = 0, WORD minute = 0, WORD second = 0) {
    SYSTEMTIME t{};
    t.wYear = year;
    t.wMonth = month;
    t.wDay = day;
    t.wHour = hour;
    t.wMinute = minute;
    t.wSecond = second;
    return t;
}

// Day 0 is 30 December 1899 and the fraction is the time of day, so noon on the 31st is 1.5.
// Earlier dates count below zero.
TEST(ToOleDate, CountsDaysFromTheEndOf1899) {
    // Day numbers from a calendar, not from the platform.
    const struct {
        SYSTEMTIME time;
        double expected;
    } cases[] = {
        {Time(1899, 12, 30), 0},
        {Time(1899, 12, 31, 12), 1.5},
        {Time(1980, 1, 21), 29241},
        {Time(2000, 2, 29), 36585},
        {Time(2025, 4, 13), 45760},
        {Time(1850, 6, 1), -18109},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::optional<double> date = ToOleDate(c.time);
        ASSERT_TRUE(date.has_value());
        EXPECT_DOUBLE_EQ(c.expected, *date);
    }
}

// Century years are the subtle case: 2000 divides by 400 and has a 29 February, 1900 doesn't. A
// date before day 0, as in 1850, is still real.
TEST(IsRealCalendarDate, RejectsDatesTheCalendarDoesNotHave) {
    const struct {
        BirthDate date;
        bool real;
    } cases[] = {
        {{1980, 1, 21}, true},   {{2000, 2, 29}, true},   {{1850, 6, 1}, true},
        {{1980, 12, 31}, true},  {{1980, 13, 21}, false}, {{1980, 2, 30}, false},
        {{1900, 2, 29}, false},  {{1980, 0, 21}, false},  {{1980, 1, 0}, false},
        {{1980, 4, 31}, false},  {{0, 0, 0}, false},      {{65535, 1, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(c.real, IsRealCalendarDate(c.date));
    }
}

TEST(CountLivedDays, CountsCalendarDaysToTodaysLocalDate) {
    // Midday UTC, so that the local date is the same in every time zone
    // within twelve hours of UTC.
    const CTime april13th2025(1744545600);
    // By the day numbers above, 45760 - 29241 = 16519. The day of birth itself counts 0, and so
    // does a birth date still to come, rather than -1.
    EXPECT_EQ(16519, CountLivedDays({1980, 1, 21}, april13th2025));
    EXPECT_EQ(0, CountLivedDays({2025, 4, 13}, april13th2025));
    EXPECT_EQ(0, CountLivedDays({2025, 4, 14}, april13th2025));
    EXPECT_EQ(1, CountLivedDays({2025, 4, 12}, april13th2025));
    // 45760 + 18109 = 63869 days have passed, but the count stops at LifeSpanDays.
    EXPECT_EQ(LifeSpanDays, CountLivedDays({1850, 6, 1}, april13th2025));
    EXPECT_EQ(std::nullopt, CountLivedDays({1980, 2, 30}, april13th2025));
}

TEST(CTime, BreaksTheCurrentTimeDownToTheSecond) {
    SYSTEMTIME local{};
    ASSERT_TRUE(CTime::GetCurrentTime().GetAsSystemTime(local));
    SYSTEMTIME platform{};
    GetLocalTime(&platform);
    // The clocks are read one after the other, so finer fields could differ by a tick between the
    // two calls.
    EXPECT_EQ(platform.wYear, local.wYear);
    EXPECT_EQ(0, local.wMilliseconds);
    EXPECT_TRUE(ToOleDate(local).has_value());
}

// The C runtime's local time follows a TZ variable of the environment, and
// reads a Unix-style one as UTC: the day must follow Windows' own zone.
TEST(CTime, BreaksDownInWindowsOwnTimeZoneWhateverTzSays) {
    for (const char* tz : {"TZ=ABC+5", "TZ=XYZ-9", "TZ=Asia/Shanghai"}) {
        SCOPED_TRACE(tz);
        _putenv(tz);
        // The C runtime takes up the changed TZ only when _tzset runs.
        _tzset();
        SYSTEMTIME local{};
        ASSERT_TRUE(CTime::GetCurrentTime().GetAsSystemTime(local));
        SYSTEMTIME windows{};
        GetLocalTime(&windows);
        windows.wMilliseconds = 0;
        // Two seconds, as a fraction of a day, allow for the time between the readings; a zone
        // wrong by one hour would be off by 1/24.
        EXPECT_NEAR(*ToOleDate(windows), *ToOleDate(local), 2.0 / 86400)
            << local.wHour << ":" << local.wMinute << " here, " << windows.wHour << ":"
            << windows.wMinute << " in Windows' zone";
    }
    // Removes TZ again, so that tests running later in this process don't inherit the last zone of
    // the loop.
    _putenv("TZ=");
    _tzset();
}

}  // namespace
}  // namespace orvane
