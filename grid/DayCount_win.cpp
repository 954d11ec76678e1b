#include "grid/DayCount_win.h"

#include "framework/Time_win.h"
#include "grid/DayCount.h"

namespace orvane {

std::optional<int> CountLivedDays(const BirthDate& birth, const CTime& now) {
    SYSTEMTIME local{};
    if (!now.GetAsSystemTime(local)) return std::nullopt;
    return LivedDaysBetween(birth, BirthDate{local.wYear, local.wMonth, local.wDay});
}

}  // namespace orvane
