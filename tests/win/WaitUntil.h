#pragma once

#include <windows.h>

#include "tests/support/Patience_win.h"

// Waits for `condition` to hold, checking every 20 ms, at most `boundMs` as
// it stands: for what nothing signals, such as a window that another thread
// shows.
template <class Condition>
bool WaitAtMost(DWORD boundMs, Condition condition) {
    for (const DWORD start = GetTickCount();; Sleep(20)) {
        if (condition()) return true;
        if (GetTickCount() - start >= boundMs) return false;
    }
}

// The same within the patient bound for `idleMs`, which follows the
// machine's load while it is waited out.
template <class Condition>
bool WaitUntil(DWORD idleMs, Condition condition) {
    for (Patience patience(idleMs);; Sleep(20)) {
        if (condition()) return true;
        if (patience.Exhausted()) return false;
    }
}
