#pragma once

#include <optional>

#include "grid/BirthDate.h"

namespace orvane {

// 75 years of 365 days: one grid cell each.
inline constexpr int LifeSpanDays = 27375;

// The date's number on the platform's scale of dates (days since
// 1899-12-30, the OLE Automation date's whole part): a day of the Gregorian
// calendar, extended backwards, in the years 100 to 9999 that the scale
// covers. Nothing for any other date (day 30 of February, month 0 or 13,
// day 0, year 99), which the platform's conversion also refuses once it is
// converted back.
std::optional<int> DayNumber(const BirthDate& date);

// Whether the date is one of those days.
inline bool IsRealCalendarDate(const BirthDate& date) { return DayNumber(date).has_value(); }

// Calendar days from `birth` to `today`, clamped to 0..LifeSpanDays;
// nothing when either is no real calendar date.
std::optional<int> LivedDaysBetween(const BirthDate& birth, const BirthDate& today);

}  // namespace orvane
