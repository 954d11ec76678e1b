#include "grid/DayCount.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace orvane {
namespace {

// Days since 1 March of year 0 in the proleptic Gregorian calendar; counting
// from March puts the leap day at the end of each counted year.
std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
    if (month <= 2) {
        --year;
        month += 12;
    }
    return 365 * year + year / 4 - year / 100 + year / 400 + (153 * (month - 3) + 2) / 5 + day - 1;
}

// The oracle's day number on the platform's scale, for a date whose month
// has that day: a month's length is the distance to the next month's first.
std::optional<std::int64_t> OracleDayNumber(int year, int month, int day) {
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const std::int64_t first = DaysFromCivil(year, month, 1);
    const std::int64_t next = month == 12 ? DaysFromCivil(year + 1, 1, 1) : DaysFromCivil(year, month + 1, 1);
    if (day > next - first) return std::nullopt;
    return DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30);
}

TEST(DayNumber, CountsFromTheEndOf1899) {
    const struct {
        BirthDate date;
        int expected;
    } cases[] = {
        {{1899, 12, 30}, 0},      {{1899, 12, 31}, 1},     {{1900, 1, 1}, 2},        {{1900, 2, 28}, 60},
        {{1900, 3, 1}, 61},       {{1970, 1, 1}, 25569},   {{1980, 1, 21}, 29241},   {{2000, 2, 29}, 36585},
        {{2025, 4, 13}, 45760},   {{1850, 6, 1}, -18109},  {{100, 1, 1}, -657434},   {{9999, 12, 31}, 2958465},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(std::optional<int>(c.expected), DayNumber(c.date));
    }
}

// Every field combination of every year the scale covers, and of the years
// just outside it, against the civil-date oracle: the same number for each
// real date, nothing for the rest (day 0 and 32, month 0 and 13, 29
// February of 1900 and 2100, year 99 and 10000).
TEST(DayNumber, AgreesWithTheCivilOracleOnEveryDate) {
    for (int year = 95; year <= 10005; ++year) {
        for (int month = 0; month <= 13; ++month) {
            for (int day = 0; day <= 32; ++day) {
                const BirthDate date{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                                     static_cast<std::uint16_t>(day)};
                const std::optional<std::int64_t> expected = OracleDayNumber(year, month, day);
                const std::optional<int> counted = DayNumber(date);
                ASSERT_EQ(expected.has_value(), counted.has_value()) << year << "-" << month << "-" << day;
                if (expected) {
                    ASSERT_EQ(*expected, *counted) << year << "-" << month << "-" << day;
                }
            }
        }
    }
    EXPECT_EQ(std::nullopt, DayNumber({0, 0, 0}));
    EXPECT_EQ(std::nullopt, DayNumber({65535, 65535, 65535}));
}

struct LivedCase {
    const char* name;
    BirthDate birth;
    BirthDate today;
    std::optional<int> expected;
};

void PrintTo(const LivedCase& c, std::ostream* os) { *os << c.name; }

class LivedDaysTest : public testing::TestWithParam<LivedCase> {};

TEST_P(LivedDaysTest, CountsCalendarDaysClamped) {
    const LivedCase& c = GetParam();
    EXPECT_EQ(LivedDaysBetween(c.birth, c.today), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Dates, LivedDaysTest, testing::Values(
    LivedCase{"example", {1980, 1, 21}, {2025, 4, 13}, 16519},
    LivedCase{"born today", {2025, 4, 13}, {2025, 4, 13}, 0},
    LivedCase{"born tomorrow", {2025, 4, 14}, {2025, 4, 13}, 0},
    LivedCase{"born in the future", {2100, 1, 1}, {2025, 4, 13}, 0},
    LivedCase{"one day", {2025, 4, 12}, {2025, 4, 13}, 1},
    LivedCase{"over a leap day", {2024, 2, 28}, {2024, 3, 1}, 2},
    LivedCase{"over 1900's 28 February", {1900, 2, 28}, {1900, 3, 1}, 1},
    LivedCase{"last day of the span", {1950, 5, 3}, {2025, 4, 13}, 27374},
    LivedCase{"whole span", {1950, 5, 2}, {2025, 4, 13}, 27375},
    LivedCase{"past the span", {1900, 1, 1}, {2025, 4, 13}, 27375},
    LivedCase{"born before the epoch", {1850, 6, 1}, {1900, 1, 1}, 18111},
    LivedCase{"both before the epoch", {1850, 6, 1}, {1899, 6, 1}, 17897},
    LivedCase{"across the epoch", {1899, 12, 29}, {1899, 12, 30}, 1},
    LivedCase{"the scale's first and last days", {100, 1, 1}, {9999, 12, 31}, 27375},
    LivedCase{"born on no real date", {1980, 2, 30}, {2025, 4, 13}, std::nullopt},
    LivedCase{"today no real date", {1980, 1, 21}, {10000, 1, 1}, std::nullopt}));

}  // namespace
}  // namespace orvane
