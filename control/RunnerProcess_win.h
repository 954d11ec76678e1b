#pragma once

#include <windows.h>

#include <vector>

namespace orvane {

// The runners of the caller's logon session: the processes whose executable
// file name is exactly "vornrun.exe" (case-sensitive: "VORNRUN.EXE" is not
// a runner, as it is no runner by its role either).
std::vector<DWORD> FindRunners();

// Ends every runner of the caller's logon session with exit code 4 and
// waits until they are gone, a few seconds at most. True when none is left,
// also when there was none; false when one could not be ended in that time.
// Runners of other users' sessions are left alone.
bool EndRunners();

}  // namespace orvane
