#pragma once

#include <windows.h>

#include <optional>

#include "grid/BirthDate.h"

class CTime;

namespace orvane {

// The platform's OLE Automation date of a local time, or nothing when the
// time is not a real one. SystemTimeToVariantTime accepts some impossible
// dates (day 30 of February, month 0); converting back tells them apart.
std::optional<double> ToOleDate(const SYSTEMTIME& time);

// Whether the date exists in the calendar (the OLE range starts in year 100).
bool IsRealCalendarDate(const BirthDate& birth);

// Calendar days from the birth date to the local date of `now`, clamped to
// 0..LifeSpanDays; nothing when either date cannot be converted.
std::optional<int> CountLivedDays(const BirthDate& birth, const CTime& now);

}  // namespace orvane
