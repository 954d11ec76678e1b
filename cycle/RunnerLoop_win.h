#pragma once

#include <optional>

#include "cycle/CycleDecision.h"
#include "desktop/MissingPictureNotice_win.h"
#include "grid/BirthDate.h"
#include "grid/FilePath.h"

namespace orvane {

// The path of "Orvane.bmp" in the user's temporary folder; nothing when the
// folder cannot be determined or the path would not fit MAX_PATH.
std::optional<FilePath> ImageFilePath();

// One minute of the runner: it looks at the screen, the day, the picture
// file and the wallpaper, draws and writes a new picture only when the one
// it left is not current, and applies it only when it wrote one or the
// desktop shows something else. It remembers what it drew between cycles.
class RunnerCycle {
public:
    RunnerCycle(const BirthDate& birth, FilePath picture);

    void Run();

    bool MissingPictureShown() const { return missingPicture_.IsShown(); }

private:
    CycleObservation Observe() const;
    bool WritePicture(const CycleObservation& now);

    BirthDate birth_;
    FilePath picture_;
    std::optional<DrawnPicture> drawn_;
    MissingPictureNotice missingPicture_;
};

// The runner: reads the birth date once, then runs a cycle every minute,
// until the process is terminated. Returns at once, having changed nothing,
// when the setting is not a usable date or there is nowhere to write the
// picture.
void RunnerLoop();

}  // namespace orvane
