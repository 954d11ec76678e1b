#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "control/RunnerProcess_win.h"

// The runners of this session, for a test that cannot go on without
// knowing them: one that could not look ends the test program, loudly.
inline std::vector<DWORD> ListedRunners() {
    std::optional<std::vector<DWORD>> runners = orvane::FindRunners();
    if (!runners) {
        std::fprintf(stderr, "the processes could not be looked at (error %lu)\n", GetLastError());
        std::abort();
    }
    return *runners;
}
