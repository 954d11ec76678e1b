#pragma once

#include <windows.h>

#include "control/RunnerDrawWait.h"

namespace orvane {

// Waits until the runner `runner` (a process handle that may be waited for
// and queried) has drawn the grid of `birthDate`, eight ASCII digits, at the
// screen's size: the picture file sealed for that date's lived days. Ends
// sooner when the runner ends, shows a message, or has used its time
// without drawing (JudgeRunnerDraw). The picture is looked at without being
// opened, so that the runner is never kept from writing or replacing it.
RunnerDraw WaitForRunnerToDraw(HANDLE runner, const char* birthDate);

}  // namespace orvane
