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

    // The time broken down into the local time of Windows' time zone,
    // milliseconds zero. False when it cannot be represented there.
    bool GetAsSystemTime(SYSTEMTIME& local) const;

private:
    __time64_t time_;
};
