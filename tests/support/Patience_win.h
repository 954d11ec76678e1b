#pragma once

#include <windows.h>

#include <cstdlib>

// A bound for a wait of the tests: `idleMs` is what it takes on an idle
// machine that runs the build natively; the test session scales it by
// ORVANE_WAIT_SCALE for the machine it runs on (emulated, loaded or both;
// tests/support/wine-session.sh). Every wait still ends as soon as what it
// waits for is there.
inline DWORD Patient(DWORD idleMs) {
    char scale[16] = {};
    const DWORD length = GetEnvironmentVariableA("ORVANE_WAIT_SCALE", scale, sizeof scale);
    const unsigned long factor = length > 0 && length < sizeof scale ? std::strtoul(scale, nullptr, 10) : 1;
    return idleMs * static_cast<DWORD>(factor > 0 ? factor : 1);
}
