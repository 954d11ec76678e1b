#pragma once

#include <optional>
#include <string>

namespace orvane {

// The path of "Orvane.bmp" in the user's temporary folder; nothing when the
// folder cannot be determined or the path would not fit MAX_PATH.
std::optional<std::string> ImageFilePath();

// The runner: reads the birth date once, then draws the grid and makes it the
// wallpaper every minute, until the process is terminated. Returns at once,
// having changed nothing, when the setting is not a usable date or there is
// nowhere to write the picture.
void RunnerLoop();

}  // namespace orvane
