#include "grid/DayCount.h"

#include <algorithm>

namespace orvane {
namespace {

constexpr int FirstYear = 100;
constexpr int LastYear = 9999;

constexpr bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

constexpr int DaysInMonth(int year, int month) {
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1 January of year 1 to a real date.
constexpr int DaysSinceYearOne(int year, int month, int day) {
    const int yearsBefore = year - 1;
    int days = 365 * yearsBefore + yearsBefore / 4 - yearsBefore / 100 + yearsBefore / 400;
    for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
    return days + day - 1;
}

constexpr int ScaleStart = DaysSinceYearOne(1899, 12, 30);

}  // namespace

std::optional<int> DayNumber(const BirthDate& date) {
    const int year = date.year, month = date.month, day = date.day;
    if (year < FirstYear || year > LastYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    return DaysSinceYearOne(year, month, day) - ScaleStart;
}

std::optional<int> LivedDaysBetween(const BirthDate& birth, const BirthDate& today) {
    const std::optional<int> born = DayNumber(birth), now = DayNumber(today);
    if (!born || !now) return std::nullopt;
    return std::clamp(*now - *born, 0, LifeSpanDays);
}

}  // namespace orvane
