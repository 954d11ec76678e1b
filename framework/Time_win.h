#pragma once

#include <windows.h>

#include <ctime>

// winbase.h defines GetCurrentTime as a macro for GetTickCount.
#undef GetCurrentTime

// A calendar time to the second.
class CTime {
public:
    explicit CTime(__time64_t time) : time_(time) {}
    static CTime GetCurrentTime();

    // The time broken down into local time, milliseconds zero. False when
    // the time cannot be represented in local time.
    bool GetAsSystemTime(SYSTEMTIME& local) const;

private:
    __time64_t time_;
};
