#pragma once

#include <optional>

#include "framework/FilePath.h"

namespace orvane {

// The path of "Orvane.bmp" in the user's temporary folder, in the long form
// of the folder, as the file calls take it: in the "\\?\" form where it is
// MAX_PATH long or more. Nothing when the folder cannot be determined.
std::optional<FilePath> ImageFilePath();

// The runner: reads the birth date once, then runs a cycle at once on each
// notice of the system that may change what the desktop shows, at local
// midnight, and a minute after the last cycle, until the session ends.
// Returns at once, having changed nothing, when the setting is not a usable
// date, or, once it has said so, when there is no temporary folder.
void RunnerLoop();

}  // namespace orvane
