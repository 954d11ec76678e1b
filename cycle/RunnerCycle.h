#pragma once

#include <optional>

#include "cycle/CycleDecision.h"
#include "desktop/WallpaperApply.h"
#include "files/FileIdentity.h"
#include "framework/FilePath.h"

namespace orvane {

// What a runner cycle asks of the system it runs on.
class CyclePlatform {
public:
    struct ScreenSize {
        int width = 0;
        int height = 0;
    };

    // The primary screen's size in device pixels, read every cycle.
    virtual ScreenSize Screen() = 0;
    // Days lived by today; nothing when the local time cannot be converted.
    virtual std::optional<int> LivedDays() = 0;
    // The picture file's identity; nothing when no regular file has its name.
    virtual std::optional<FileIdentity> PictureFile() = 0;
    // Whether the desktop shows the picture file, stretched, as applied.
    virtual bool WallpaperIsOurs() = 0;
    // Makes the picture file the wallpaper.
    virtual WallpaperApply ApplyWallpaper() = 0;
    // Tells the user there is no picture, without waiting for them.
    virtual void ShowMissingPicture() = 0;
    virtual void DismissMissingPicture() = 0;
    // Tells the user that the desktop's settings are locked, without
    // waiting for them.
    virtual void ShowSettingsLocked() = 0;

protected:
    ~CyclePlatform() = default;
};

// What the runner keeps from one cycle to the next.
struct CycleMemory {
    std::optional<DrawnPicture> drawn;
    // A new picture was written, or the desktop may have dropped the one it
    // showed, and no apply has succeeded since.
    bool applyOwed = false;
    // The day (in lived days) on which the last apply found the desktop's
    // settings locked; nothing once an apply wrote them.
    std::optional<int> styleLockedOn;
    bool settingsLockedShown = false;
};

// One minute of the runner: it looks at the screen, the day, the picture
// file at `picture` and the wallpaper; when the picture it left is not
// current, or it has left none yet, it makes the file current, writing only
// what differs (MakePictureCurrent: nothing for a file that shows today's
// grid already, the rows of a new day in place); it applies the picture
// when it wrote to it,
// when an apply failed before, or when the desktop shows something else
// (where the desktop's settings are locked: once a day, and it says so once).
// With no picture it says so, until a cycle has one again. Memory running
// short anywhere ends this cycle only; the next one starts afresh from what
// it sees.
void RunCycle(CyclePlatform& platform, const FilePath& picture, CycleMemory& memory);

}  // namespace orvane
