#include "session/SessionLocks_win.h"

#include <windows.h>

namespace orvane {
namespace {

// The same in every version, so that an older copy and a newer one never
// run side by side.
constexpr wchar_t RunnerRoleMutexName[] = L"Local\\OrvaneRunner";
constexpr wchar_t ControlTurnName[] = L"Local\\OrvaneControl";
// A turn ends runners (a few seconds at most), copies and starts one.
constexpr DWORD ControlTurnWaitMs = 15000;

// Owns the session's mutex `name`, waiting up to `waitMs` for it. A mutex
// whose owner ended without giving it back is abandoned, and owned at once
// like a free one: only a live owner keeps it.
UniqueOwnedMutex TakeSessionMutex(const wchar_t* name, DWORD waitMs) {
    UniqueHandle mutex(CreateMutexW(nullptr, FALSE, name));
    if (!mutex) return {};
    const DWORD waited = WaitForSingleObject(mutex.Get(), waitMs);
    if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) return {};
    return UniqueOwnedMutex(mutex.Release());
}

}  // namespace

UniqueOwnedMutex ClaimRunnerRole() { return TakeSessionMutex(RunnerRoleMutexName, 0); }

UniqueOwnedMutex WaitForControlTurn() { return TakeSessionMutex(ControlTurnName, ControlTurnWaitMs); }

}  // namespace orvane
