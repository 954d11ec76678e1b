/*
 * Converts calendar dates to OLE dates with the platform's calls and leaves the day arithmetic to
 * LivedDaysBetween. Both dates pass through ToOleDate, so an impossible birth date ends as an
 * empty result and not as a wrong count.
 */
#include "grid/DayCount_win.h"

#include <oleauto.h>

#include "framework/Time_win.h"
#include "grid/DayCount.h"

namespace orvane {
namespace {

SYSTEMTIME Midnight(const BirthDate& birth) {
    SYSTEMTIME time{};
    time.wYear = birth.year;
    time.wMonth = birth.month;
    time.wDay = birth.day;
    return time;
}

// The day of the week is left out because Midnight leaves it zero whatever the date; comparing it
// could refuse real dates.
bool SameToTheSecond(const SYSTEMTIME& a, const SYSTEMTIME& b) {
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

}  // namespace

std::optional<double> ToOleDate(const SYSTEMTIME& time) {
    SYSTEMTIME copy = time;
    double oleDate = 0;
    if (!SystemTimeToVariantTime(&copy, &oleDate)) return std::nullopt;
    SYSTEMTIME back{};
    if (!VariantTimeToSystemTime(oleDate, &back) || !SameToTheSecond(time, back))
        return std::nullopt;
    return oleDate;
}

bool IsRealCalendarDate(const BirthDate& birth) { return ToOleDate(Midnight(birth)).has_value(); }

std::optional<int> CountLivedDays(const BirthDate& birth, const CTime& now) {
    SYSTEMTIME local{};
    if (!now.GetAsSystemTime(local)) return std::nullopt;
    const std::optional<double> birthDate = ToOleDate(Midnight(birth));
    const std::optional<double> nowDate = ToOleDate(local);
    if (!birthDate || !nowDate) return std::nullopt;
    // Birth counts from midnight, so the time of day now adds only a fraction, which is cut off: 1
    // January to 18:00 on 2 January is 1.75, giving 1.
    return LivedDaysBetween(*birthDate, *nowDate);
}

}  // namespace orvane
