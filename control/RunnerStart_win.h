#pragma once

#include "control/RunnerLaunch.h"
#include "framework/Unique_win.h"

namespace orvane {

// Starts the Startup copy by its full path, as the shell does at logon, in
// the Startup folder, as `launch` says: as this process's child, or through
// the desktop's shell (the runner then counts as started once it is seen
// running, within a few seconds). The runner's process, opened to be
// waited for and looked at; no handle when the folder cannot be found, the
// copy does not start (there is none, say, or another program holds it open
// without sharing it), `launch` is a refusal, or the shell did not answer.
UniqueHandle LaunchRunnerCopy(RunnerLaunch launch);

}  // namespace orvane
