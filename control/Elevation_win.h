#pragma once

#include "control/RunnerLaunch.h"

namespace orvane {

// Whether this process runs with an elevated token ("Run as administrator").
bool ProcessIsElevated();

// The desktop's shell: the process of the shell's window, or, where the
// shell has none of its own (Wine's), of the desktop window.
DesktopShell SeeDesktopShell();

// How this process can start the runner at the desktop's level.
RunnerLaunch HowToLaunchRunner();

}  // namespace orvane
