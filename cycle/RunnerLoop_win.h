#pragma once

#include <optional>

#include "framework/FilePath.h"

namespace orvane {

// The path of "Orvane.bmp" in the user's temporary folder; nothing when the
// folder cannot be determined or the path would not fit MAX_PATH.
std::optional<FilePath> ImageFilePath();

// The runner: reads the birth date once, then runs a cycle at once on each
// notice of the system that may change what the desktop shows, at local
// midnight, and a minute after the last cycle, until the session ends.
// Returns at once, having changed nothing, when the setting is not a usable
// date or there is nowhere to write the picture.
void RunnerLoop();

}  // namespace orvane
