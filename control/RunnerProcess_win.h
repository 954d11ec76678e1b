#pragma once

#include <windows.h>

#include <vector>

namespace orvane {

// The identifiers of the processes of logon session `session` whose
// executable file name is exactly `name` (case-sensitive: "VORNRUN.EXE" is
// not "vornrun.exe").
std::vector<DWORD> FindProcessesByFileName(const wchar_t* name, DWORD session);

// The logon session the calling process runs in.
DWORD OwnSessionId();

// The runners of the caller's logon session.
std::vector<DWORD> FindRunners();

// Ends every runner of the caller's logon session with exit code 4 and
// waits until they are gone, a few seconds at most. True when none is left,
// also when there was none; false when one could not be ended in that time.
// Runners of other users' sessions are left alone.
bool EndRunners();

}  // namespace orvane
