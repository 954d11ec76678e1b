#include "cycle/MidnightTimer_win.h"

#include <optional>

namespace orvane {
namespace {

constexpr ULONGLONG FileTimeTicksPerDay = 24ULL * 60 * 60 * 10000000;

ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

// The UTC moment of the next local midnight, converted as the day count
// converts: the zone's rules for that date, daylight saving included.
std::optional<FILETIME> NextLocalMidnight() {
    SYSTEMTIME utcNow{};
    GetSystemTime(&utcNow);
    SYSTEMTIME local{};
    if (!SystemTimeToTzSpecificLocalTime(nullptr, &utcNow, &local)) return std::nullopt;
    local.wHour = local.wMinute = local.wSecond = local.wMilliseconds = 0;
    FILETIME today{};
    if (!SystemTimeToFileTime(&local, &today)) return std::nullopt;
    const ULONGLONG tomorrowTicks = Ticks(today) + FileTimeTicksPerDay;
    const FILETIME tomorrow{static_cast<DWORD>(tomorrowTicks), static_cast<DWORD>(tomorrowTicks >> 32)};
    SYSTEMTIME localMidnight{};
    SYSTEMTIME utcMidnight{};
    FILETIME due{};
    if (!FileTimeToSystemTime(&tomorrow, &localMidnight) ||
        !TzSpecificLocalTimeToSystemTime(nullptr, &localMidnight, &utcMidnight) ||
        !SystemTimeToFileTime(&utcMidnight, &due))
        return std::nullopt;
    return due;
}

}  // namespace

MidnightTimer::MidnightTimer() : timer_(CreateWaitableTimerW(nullptr, FALSE, nullptr)) {}

// Should the timer come a moment early, the cycle it starts still sees the
// old day, and setting it again from then gives the same midnight.
void MidnightTimer::SetForNextMidnight() {
    if (!timer_) return;
    const std::optional<FILETIME> midnight = NextLocalMidnight();
    if (!midnight) {
        CancelWaitableTimer(timer_.Get());
        return;
    }
    LARGE_INTEGER due{};
    due.QuadPart = static_cast<LONGLONG>(Ticks(*midnight));  // positive: an absolute UTC time
    SetWaitableTimer(timer_.Get(), &due, 0, nullptr, nullptr, FALSE);
}

}  // namespace orvane
