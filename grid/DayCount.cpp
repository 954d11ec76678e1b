#include "grid/DayCount.h"

#include <cmath>

namespace orvane {
namespace {

constexpr double HalfSecond = 0.5 / 86400.0;

// Before the epoch an OLE date's whole part counts days backwards while its
// fraction still counts the time forwards: -1.25 is 06:00 on the day before
// the epoch. Mirroring the fraction about the day's start makes it linear.
double LinearDays(double oleDate) {
    if (oleDate <= -HalfSecond) {
        const double day = std::ceil(oleDate);
        return day - (oleDate - day);
    }
    return oleDate;
}

}  // namespace

int LivedDaysBetween(double birthOleDate, double nowOleDate) {
    const double span = LinearDays(nowOleDate) - LinearDays(birthOleDate);
    // Born later (or a NaN date): nothing lived. Otherwise round to the
    // nearest second so that a whole day does not come out as 0.99999...
    if (!(span >= 0)) {
        return 0;
    }
    const double days = span + HalfSecond;
    return days >= LifeSpanDays ? LifeSpanDays : static_cast<int>(days);
}

}  // namespace orvane
