#pragma once

#include <windows.h>

// Waits up to `milliseconds` for `condition` to hold, checking every 20 ms:
// for what nothing signals, such as a window that another thread shows.
template <class Condition>
bool WaitUntil(DWORD milliseconds, Condition condition) {
    for (DWORD waited = 0;; waited += 20) {
        if (condition()) return true;
        if (waited >= milliseconds) return false;
        Sleep(20);
    }
}
