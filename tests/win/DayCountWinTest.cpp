#include "grid/DayCount_win.h"

#include <windows.h>
#include <oleauto.h>

#include <gtest/gtest.h>

#include <optional>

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

bool SameToTheSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

// The platform's own OLE Automation date of a time, or nothing where the
// conversion refuses it or, converted back, gives another time: the
// conversion rolls some impossible dates over (day 30 of February, month 0).
std::optional<double> PlatformOleDate(const SYSTEMTIME& time) {
    SYSTEMTIME copy = time;
    double oleDate = 0;
    if (!SystemTimeToVariantTime(&copy, &oleDate)) return std::nullopt;
    SYSTEMTIME back{};
    if (!VariantTimeToSystemTime(oleDate, &back) || !SameToTheSecond(time, back)) return std::nullopt;
    return oleDate;
}

std::optional<int> PlatformDayNumber(const BirthDate& date) {
    const std::optional<double> oleDate = PlatformOleDate(Time(date.year, date.month, date.day));
    if (!oleDate) return std::nullopt;
    return static_cast<int>(*oleDate);
}

// The calendar arithmetic against the platform's conversions, on the dates
// that matter: the scale's start and ends, 1900 (no leap year), leap days,
// the years outside the scale, and impossible dates.
TEST(DayNumber, AgreesWithThePlatformsConversions) {
    const BirthDate dates[] = {
        {1899, 12, 30}, {1899, 12, 29}, {1899, 12, 31}, {1900, 1, 1},  {1900, 2, 28}, {1900, 2, 29},
        {1900, 3, 1},   {2000, 2, 29},  {2004, 2, 29},  {2100, 2, 29}, {2024, 2, 29}, {2023, 2, 29},
        {1980, 1, 21},  {1980, 2, 30},  {1980, 4, 31},  {1980, 13, 1}, {1980, 0, 21}, {1980, 1, 0},
        {1980, 1, 32},  {1850, 6, 1},   {1582, 10, 10}, {100, 1, 1},   {100, 2, 29},  {99, 12, 31},
        {30, 1, 1},     {0, 1, 1},      {0, 0, 0},      {9999, 12, 31}, {10000, 1, 1}, {65535, 1, 1},
    };
    for (const BirthDate& date : dates) {
        SCOPED_TRACE(testing::Message() << date.year << "-" << date.month << "-" << date.day);
        EXPECT_EQ(PlatformDayNumber(date), DayNumber(date));
    }
}

// Every field combination of some years across the scale, the same way.
TEST(DayNumber, AgreesWithThePlatformOnWholeYears) {
    for (const int year : {0, 1, 99, 100, 101, 400, 1600, 1899, 1900, 1904, 1999, 2000, 2025, 2100, 9999, 10000}) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const BirthDate date{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                     static_cast<std::uint16_t>(day)};
                ASSERT_EQ(PlatformDayNumber(date), DayNumber(date)) << year << "-" << month << "-" << day;
            }
        }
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
    EXPECT_EQ(platform.wYear, local.wYear);
    EXPECT_EQ(0, local.wMilliseconds);
    EXPECT_TRUE(PlatformOleDate(local).has_value());
}

// The C runtime's local time follows a TZ variable of the environment, and
// reads a Unix-style one as UTC: the day must follow Windows' own zone.
TEST(CTime, BreaksDownInWindowsOwnTimeZoneWhateverTzSays) {
    for (const char* tz : {"TZ=ABC+5", "TZ=XYZ-9", "TZ=Asia/Shanghai"}) {
        SCOPED_TRACE(tz);
        _putenv(tz);
        _tzset();
        SYSTEMTIME local{};
        ASSERT_TRUE(CTime::GetCurrentTime().GetAsSystemTime(local));
        SYSTEMTIME windows{};
        GetLocalTime(&windows);
        windows.wMilliseconds = 0;
        EXPECT_NEAR(*PlatformOleDate(windows), *PlatformOleDate(local), 2.0 / 86400)
            << local.wHour << ":" << local.wMinute << " here, " << windows.wHour << ":"
            << windows.wMinute << " in Windows' zone";
    }
    _putenv("TZ=");
    _tzset();
}

}  // namespace
}  // namespace orvane
