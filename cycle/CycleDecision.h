#pragma once

#include <optional>

#include "files/FileIdentity.h"

namespace orvane {

// What the runner's last picture was made from, and the picture file as the
// runner left it. Kept in memory from one cycle to the next.
struct DrawnPicture {
    int width = 0;
    int height = 0;
    int livedDays = 0;
    FileIdentity file;
};

// What the runner sees at the start of a cycle.
struct CycleObservation {
    int width = 0;
    int height = 0;
    // Nothing when the local time cannot be converted.
    std::optional<int> livedDays;
    // Nothing when no regular file has the picture's name.
    std::optional<FileIdentity> pictureFile;
    // The current wallpaper is the picture file, stretched, as the runner sets it.
    bool wallpaperIsOurs = false;
};

// Whether to draw the grid and write the picture file this cycle: when the
// runner has drawn nothing yet, or the screen, the day or the file is not
// what the last picture was made for (the file may have been deleted or
// replaced); never for an empty screen or an unknown day. When not, the
// cycle draws, writes and reads nothing.
bool ShouldDrawPicture(const std::optional<DrawnPicture>& last, const CycleObservation& now);

// Whether to make the picture file the wallpaper, once this cycle's write,
// if any, is done: while an apply is owed (a new picture was written, which
// the desktop does not show until it is applied, and no apply has succeeded
// since); or when someone else's wallpaper is shown and there is a picture
// file to show instead, unless the desktop's settings were found locked
// today: there the wallpaper never looks like the runner's, and applying it
// every minute would only announce it every minute.
bool ShouldApplyWallpaper(const CycleObservation& now, bool applyOwed, bool styleLockedToday);

}  // namespace orvane
