#pragma once

#include "control/RunnerLaunch.h"

namespace orvane {

// Whether this process runs with an elevated token ("Run as administrator").
bool ProcessIsElevated();

// The desktop's shell: the process of the shell's window, or, where no
// shell window is registered, of the desktop window when this user's
// process owns it (Wine's shell does; on Windows the system does, and then
// no shell runs).
DesktopShell SeeDesktopShell();

// How this process can start the runner at the desktop's level; also
// whether it may stop it (ButtonRefuses).
RunnerLaunch HowToLaunchRunner();

}  // namespace orvane
