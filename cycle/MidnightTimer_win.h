#pragma once

#include <windows.h>

#include <optional>

#include "framework/Unique_win.h"

namespace orvane {

// The first UTC moment after `utcNow`, to the millisecond, at which the
// local date of `zone` (nullptr: Windows' current zone) is a later one:
// the next local midnight, or the first moment of the new day where the
// clocks jump over 00:00. Nothing when the times cannot be converted.
std::optional<FILETIME> NextLocalMidnight(const FILETIME& utcNow, const TIME_ZONE_INFORMATION* zone);

// A waitable timer signalled at the next midnight of Windows' time zone, the
// moment the day count changes. The timer keeps to its moment when the clock
// is set, not when the zone or its clock's offset changes: a look that finds
// the next midnight at another moment sets it again. It never wakes a
// sleeping computer; a midnight passed in sleep signals it at the resume.
class MidnightTimer {
public:
    MidnightTimer();

    // Nothing when the system has no timer to give: the runner's minute
    // still finds the new day.
    HANDLE Handle() const { return timer_.Get(); }
    // Sets the timer for the first local midnight after now, unless it is
    // set for that moment already. The local clock may have gone back or
    // forward since (the end of summer time moves it, and Wine does not
    // announce that): a clock gone back across midnight would otherwise
    // leave the timer a day ahead, and the new day to the minute's look.
    void SetForNextMidnight();
    // The timer was signalled: its moment is spent, and the next
    // SetForNextMidnight sets it, even for the same moment.
    void Signalled() { due_.reset(); }

private:
    UniqueHandle timer_;
    // The moment the timer is set for, in FILETIME ticks.
    std::optional<ULONGLONG> due_;
};

}  // namespace orvane
