#pragma once

#include "framework/FilePath.h"

namespace orvane {

// The file name that makes the executable the runner: "vornrun.exe", the
// name of the copy in the Startup folder. Any other name is the control
// program; compared exactly, so "VORNRUN.EXE" is the control program.
inline constexpr PathChar RunnerFileName[] = {'v', 'o', 'r', 'n', 'r', 'u', 'n', '.', 'e', 'x', 'e', 0};

// Whether the executable at `path` runs as the runner: its file name, the
// part after the last separator, is exactly RunnerFileName.
bool IsRunnerPath(const FilePath& path);

}  // namespace orvane
