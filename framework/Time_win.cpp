#include "framework/Time_win.h"

namespace {

// FILETIME counts 100-nanosecond intervals from 1601-01-01, time_t seconds
// from 1970-01-01.
constexpr long long FileTimeTicksPerSecond = 10000000;
constexpr long long FileTimeTicksTo1970 = 116444736000000000;

}  // namespace

CTime CTime::GetCurrentTime() { return CTime(_time64(nullptr)); }

// Local time is Windows' own time zone, whatever a TZ variable in the
// environment says: the C runtime's local time follows TZ, and reads a
// Unix-style one such as "Asia/Shanghai" as UTC.
bool CTime::GetAsSystemTime(SYSTEMTIME& local) const {
    constexpr long long LastSecond = (0x7FFFFFFFFFFFFFFFLL - FileTimeTicksTo1970) / FileTimeTicksPerSecond;
    if (time_ < 0 || time_ > LastSecond) return false;
    const unsigned long long ticks =
        static_cast<unsigned long long>(time_) * FileTimeTicksPerSecond + FileTimeTicksTo1970;
    FILETIME utcFileTime{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME utc{};
    if (!FileTimeToSystemTime(&utcFileTime, &utc)) return false;
    return SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local) != FALSE;
}
