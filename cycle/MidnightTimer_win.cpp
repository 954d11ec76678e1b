#include "cycle/MidnightTimer_win.h"

namespace orvane {
namespace {

constexpr ULONGLONG FileTimeTicksPerMs = 10000;
// Two days from now, the local date has moved on in any zone.
constexpr ULONGLONG SearchSpanMs = 48ULL * 60 * 60 * 1000;

ULONGLONG Ticks(const FILETIME& time) { return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime; }

FILETIME FileTime(ULONGLONG ticks) {
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The zone's local date at the UTC moment `ticks`, as one number that grows
// with the date; nothing when the moment cannot be converted.
std::optional<ULONG> LocalDate(ULONGLONG ticks, const TIME_ZONE_INFORMATION* zone) {
    const FILETIME utc = FileTime(ticks);
    SYSTEMTIME utcTime{};
    SYSTEMTIME local{};
    if (!FileTimeToSystemTime(&utc, &utcTime) || !SystemTimeToTzSpecificLocalTime(zone, &utcTime, &local))
        return std::nullopt;
    return (ULONG{local.wYear} << 16) | (ULONG{local.wMonth} << 8) | local.wDay;
}

}  // namespace

// The moment is searched for by halving, in local dates converted as the
// day count converts them, rather than computed from the local 00:00: that
// hour may not exist (clocks that jump from 00:00 to 01:00), and how a
// conversion from local time answers for it differs from system to system.
// An answer an hour early would wake the runner on the old day, again and
// again.
std::optional<FILETIME> NextLocalMidnight(const FILETIME& utcNow, const TIME_ZONE_INFORMATION* zone) {
    const ULONGLONG nowMs = Ticks(utcNow) / FileTimeTicksPerMs;
    const std::optional<ULONG> today = LocalDate(nowMs * FileTimeTicksPerMs, zone);
    if (!today) return std::nullopt;
    // The local date at `early` is today's at most, at `late` a later one.
    ULONGLONG early = nowMs;
    ULONGLONG late = nowMs + SearchSpanMs;
    while (late - early > 1) {
        const ULONGLONG middle = early + (late - early) / 2;
        const std::optional<ULONG> date = LocalDate(middle * FileTimeTicksPerMs, zone);
        if (!date) return std::nullopt;
        (*date > *today ? late : early) = middle;
    }
    return FileTime(late * FileTimeTicksPerMs);
}

MidnightTimer::MidnightTimer() : timer_(CreateWaitableTimerW(nullptr, FALSE, nullptr)) {}

// Should the timer come a moment early, the cycle it starts still sees the
// old day, and setting it again from then gives the same midnight.
void MidnightTimer::SetForNextMidnight() {
    if (!timer_) return;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const std::optional<FILETIME> midnight = NextLocalMidnight(now, nullptr);
    if (!midnight) {
        CancelWaitableTimer(timer_.Get());
        due_.reset();
        return;
    }
    const ULONGLONG ticks = Ticks(*midnight);
    if (due_ == ticks) return;
    LARGE_INTEGER due{};
    due.QuadPart = static_cast<LONGLONG>(ticks);  // positive: an absolute UTC time
    if (SetWaitableTimer(timer_.Get(), &due, 0, nullptr, nullptr, FALSE))
        due_ = ticks;
    else
        due_.reset();
}

}  // namespace orvane
