#include "grid/DayCount.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace orvane {
namespace {

constexpr std::int64_t SecondsPerDay = 86400;

// Days since 1 March of year 0 in the proleptic Gregorian calendar; counting
// from March puts the leap day at the end of each counted year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    if (month <= 2) {
        --year;
        month += 12;
    }
    return 365 * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + day - 1;
}

struct DateTime {
    int year, month, day;
    int hour = 0, minute = 0, second = 0;
};

std::ostream& operator<<(std::ostream& os, const DateTime& t) {
    return os << t.year << '-' << t.month << '-' << t.day << ' ' << t.hour << ':' << t.minute << ':' << t.second;
}

std::int64_t SecondsSinceOleEpoch(const DateTime& t) {
    const std::int64_t days = DaysFromCivil(t.year, t.month, t.day) - DaysFromCivil(1899, 12, 30);
    return days * SecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

// Before the epoch the whole part counts days backwards and the time of day
// is still added as a positive magnitude: 1899-12-29 06:00 is -1.25.
double OleDate(std::int64_t secondsSinceEpoch) {
    std::int64_t days = secondsSinceEpoch / SecondsPerDay;
    std::int64_t timeOfDay = secondsSinceEpoch % SecondsPerDay;
    if (timeOfDay < 0) {
        --days;
        timeOfDay += SecondsPerDay;
    }
    const double fraction = static_cast<double>(timeOfDay) / SecondsPerDay;
    return days >= 0 ? days + fraction : days - fraction;
}

double OleDate(const DateTime& t) { return OleDate(SecondsSinceOleEpoch(t)); }

TEST(OleDateOracle, MatchesKnownDates) {
    EXPECT_EQ(OleDate(DateTime{1899, 12, 30}), 0.0);
    EXPECT_EQ(OleDate(DateTime{1970, 1, 1}), 25569.0);
    EXPECT_EQ(OleDate(DateTime{2000, 1, 1, 12}), 36526.5);
    EXPECT_EQ(OleDate(DateTime{1899, 12, 29, 6}), -1.25);
    EXPECT_EQ(OleDate(DateTime{1800, 1, 1, 18}), -36522.75);
}

struct LivedCase {
    const char* name;
    DateTime birth;
    DateTime now;
    int expected;
};

void PrintTo(const LivedCase& c, std::ostream* os) { *os << c.name << ": " << c.birth << " -> " << c.now; }

class LivedDaysTest : public testing::TestWithParam<LivedCase> {};

TEST_P(LivedDaysTest, CountsWholeDaysClamped) {
    const LivedCase& c = GetParam();
    EXPECT_EQ(LivedDaysBetween(OleDate(c.birth), OleDate(c.now)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Dates, LivedDaysTest, testing::Values(
    LivedCase{"example at midnight", {1980, 1, 21}, {2025, 4, 13}, 16519},
    LivedCase{"example at day end", {1980, 1, 21}, {2025, 4, 13, 23, 59, 59}, 16519},
    LivedCase{"example at noon", {1980, 1, 21}, {2025, 4, 13, 12, 34, 56}, 16519},
    // The span in doubles comes out a hair under 16519 here.
    LivedCase{"whole days at an odd time", {1980, 1, 21, 6, 45, 7}, {2025, 4, 13, 6, 45, 7}, 16519},
    LivedCase{"same moment", {2025, 4, 13}, {2025, 4, 13}, 0},
    LivedCase{"born today, day end", {2025, 4, 13}, {2025, 4, 13, 23, 59, 59}, 0},
    LivedCase{"born later today", {2025, 4, 13, 23, 59, 59}, {2025, 4, 13}, 0},
    LivedCase{"born tomorrow", {2025, 4, 14}, {2025, 4, 13}, 0},
    LivedCase{"born in the future", {2100, 1, 1}, {2025, 4, 13}, 0},
    LivedCase{"one day", {2025, 4, 12}, {2025, 4, 13}, 1},
    LivedCase{"a second short of a day", {2025, 4, 12, 0, 0, 1}, {2025, 4, 13}, 0},
    LivedCase{"last day of the span", {1950, 5, 3}, {2025, 4, 13}, 27374},
    LivedCase{"whole span", {1950, 5, 2}, {2025, 4, 13}, 27375},
    LivedCase{"past the span", {1900, 1, 1}, {2025, 4, 13}, 27375},
    LivedCase{"born before the epoch", {1850, 6, 1, 12}, {1900, 1, 1, 6}, 18110},
    LivedCase{"both before the epoch", {1850, 6, 1}, {1899, 6, 1, 18}, 17897},
    LivedCase{"before the epoch, a second short", {1899, 12, 28, 18}, {1899, 12, 29, 17, 59, 59}, 0},
    LivedCase{"before the epoch, a day", {1899, 12, 28, 18}, {1899, 12, 29, 18}, 1},
    LivedCase{"across the epoch, a second short", {1899, 12, 29, 6}, {1899, 12, 30, 5, 59, 59}, 0},
    LivedCase{"across the epoch, a day", {1899, 12, 29, 6}, {1899, 12, 30, 6}, 1},
    LivedCase{"across the epoch, hours", {1899, 12, 29, 18}, {1899, 12, 30, 6}, 0}));

// Birth and now stepped through the days around the epoch at odd times of
// day, checked against whole seconds elapsed.
TEST(LivedDaysAroundEpoch, AgreesWithElapsedSeconds) {
    constexpr std::int64_t first = -5 * SecondsPerDay;
    constexpr std::int64_t last = 5 * SecondsPerDay;
    constexpr std::int64_t step = 5 * 3600 + 17 * 60 + 13;
    for (std::int64_t birth = first; birth <= last; birth += step) {
        for (std::int64_t now = first; now <= last; now += step) {
            const std::int64_t elapsed = now - birth;
            const int expected = elapsed < 0 ? 0 : static_cast<int>(elapsed / SecondsPerDay);
            ASSERT_EQ(LivedDaysBetween(OleDate(birth), OleDate(now)), expected)
                << "birth " << birth << " s, now " << now << " s after the epoch";
        }
    }
}

// Within half a second before the epoch a value is taken as it stands,
// not mirrored: -0.4 s stays 0.4 s before midnight.
TEST(LivedDaysExtremes, NoMirroringWithinHalfASecondOfTheEpoch) {
    constexpr double Second = 1.0 / SecondsPerDay;
    EXPECT_EQ(LivedDaysBetween(-0.4 * Second, 1.0 - 0.3 * Second), 1);
}

TEST(LivedDaysExtremes, ClampsSpansBeyondIntRange) {
    EXPECT_EQ(LivedDaysBetween(-1e300, 1e300), LifeSpanDays);
    EXPECT_EQ(LivedDaysBetween(1e300, -1e300), 0);
    EXPECT_EQ(LivedDaysBetween(0.0, 1e12), LifeSpanDays);
}

}  // namespace
}  // namespace orvane
