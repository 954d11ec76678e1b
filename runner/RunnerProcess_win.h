#pragma once

#include <windows.h>

namespace orvane {

// The identifier of the first process whose executable file name is exactly
// `name` (case-sensitive: "VORNRUN.EXE" is not "vornrun.exe"); 0 when none.
DWORD FindProcessByFileName(const wchar_t* name);

// Ends the first runner process found, with exit code 4. Without a runner
// nothing happens; nothing is reported either way.
void EndRunner();

}  // namespace orvane
