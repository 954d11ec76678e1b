#pragma once

#include <windows.h>

#include <cstdlib>

// A bound for waiting on what a program that a test started does: the
// native bound, times ORVANE_WAIT_SCALE where the test session sets it. It
// does where it runs the PE32 emulated, and a program takes about a minute
// to start instead of a fraction of a second.
inline DWORD Patient(DWORD nativeMs) {
    char scale[16] = {};
    const DWORD length = GetEnvironmentVariableA("ORVANE_WAIT_SCALE", scale, sizeof scale);
    const unsigned long factor = length > 0 && length < sizeof scale ? std::strtoul(scale, nullptr, 10) : 1;
    return nativeMs * static_cast<DWORD>(factor > 0 ? factor : 1);
}

// How long a runner just started may take until the process list names it
// (ChildProcess::Listed): no time natively, a minute or so emulated.
inline DWORD StartUpMs() { return Patient(1) > 1 ? Patient(5000) : 0; }
