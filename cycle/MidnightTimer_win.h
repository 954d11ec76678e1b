#pragma once

#include <windows.h>

#include "framework/Unique_win.h"

namespace orvane {

// A waitable timer signalled at the next midnight of Windows' time zone, the
// moment the day count changes. The timer keeps to its moment when the clock
// is set, not when the zone changes: it is set again then. It never wakes
// a sleeping computer; a midnight passed in sleep signals it at the resume.
class MidnightTimer {
public:
    MidnightTimer();

    // Nothing when the system has no timer to give: the runner's minute
    // still finds the new day.
    HANDLE Handle() const { return timer_.Get(); }
    // Sets the timer for the first local midnight after now.
    void SetForNextMidnight();

private:
    UniqueHandle timer_;
};

}  // namespace orvane
