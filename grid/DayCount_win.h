#pragma once

#include <optional>

#include "grid/BirthDate.h"

class CTime;

namespace orvane {

// Calendar days from the birth date to the local date of `now` in Windows'
// own time zone, clamped to 0..LifeSpanDays; nothing when the birth date is
// no real calendar date or `now` cannot be broken down into one.
std::optional<int> CountLivedDays(const BirthDate& birth, const CTime& now);

}  // namespace orvane
