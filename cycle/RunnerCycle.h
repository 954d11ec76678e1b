#pragma once

#include <optional>

#include "desktop/WallpaperApply.h"
#include "files/FileIdentity.h"
#include "framework/FilePath.h"

namespace orvane {

// What a runner cycle asks of the system it runs on: the screen, the clock,
// the desktop and the messages. The picture file it reads and writes itself,
// through the file system's own calls (files/, picture/).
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
    // Whether the desktop shows the file at `picture`, stretched, as applied.
    virtual bool WallpaperIsOurs(const FilePath& picture) = 0;
    // Makes the file at `picture` the wallpaper.
    virtual WallpaperApply ApplyWallpaper(const FilePath& picture) = 0;
    // Whether a policy keeps the administrator's wallpaper: a registry read.
    virtual bool WallpaperKeptByPolicy() = 0;
    // Tells the user there is no picture, without waiting for them.
    virtual void ShowMissingPicture() = 0;
    virtual void DismissMissingPicture() = 0;
    // Tells the user that the desktop's settings are locked, without
    // waiting for them.
    virtual void ShowSettingsLocked() = 0;

protected:
    ~CyclePlatform() = default;
};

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

// The runner's cycle: the picture file it keeps current, and what it
// remembers from one cycle to the next.
class RunnerCycle {
public:
    explicit RunnerCycle(FilePath picture);

    // One minute of the runner: it looks at the screen, the day, the
    // picture file and the wallpaper; when the picture it left is not
    // current, or it has left none yet, it makes the file current, writing
    // only what differs (MakePictureCurrent: nothing for a file that shows
    // today's grid already, the rows of a new day in place); it applies the
    // picture when it wrote to it, when an apply failed before, or when the
    // desktop shows something else (where the desktop's settings are
    // locked: once a day, and it says so once; where a policy keeps the
    // administrator's wallpaper, also as soon as a minute's look finds the
    // policy lifted). With no picture it says so,
    // until a cycle has one again. Whatever a step throws ends this cycle
    // only; the next one starts afresh from what it sees, and after three
    // such cycles in a row it is shown as a missing picture is, until a
    // cycle finishes again.
    void Run(CyclePlatform& platform);
    // The desktop may have dropped the picture while the profile still
    // names it (after a resume, a display change, a restarted shell): the
    // next cycle applies it even so.
    void OweApply() { applyOwed_ = true; }

    // Whether a cycle trusted the picture file by its seal (a start that
    // found today's picture, a day changed in place) and it has not been
    // read whole since.
    bool PictureCheckOwed() const { return checkOwed_; }
    // Reads the picture file whole, when that is owed, and compares it with
    // the grid it was trusted as; writes it whole where any byte differs,
    // and the next cycle applies it. Nothing while the file is not the one
    // the last cycle left (the next cycle looks at it anyway). A check that
    // cannot read or replace the file stays owed. The caller picks a quiet
    // moment: it reads the whole picture (1 MB at 1920x1080).
    void CheckPicture();

private:
    CycleObservation Observe(CyclePlatform& platform) const;
    // Makes the picture file current (MakePictureCurrent) and notes what it
    // now shows, and whether it owes an apply; false when it is not current.
    bool RefreshPicture(const CycleObservation& now);
    void ApplyWallpaperAndNote(CyclePlatform& platform, const CycleObservation& now);
    void RunSteps(CyclePlatform& platform);
    static void ShowMissingPictureIfItCan(CyclePlatform& platform);

    FilePath picture_;
    std::optional<DrawnPicture> drawn_;
    // A new picture was written, or the desktop may have dropped the one it
    // showed, and no apply has succeeded since.
    bool applyOwed_ = false;
    // The day (in lived days) on which the last apply found the desktop's
    // settings locked; nothing once an apply wrote them.
    std::optional<int> styleLockedOn_;
    // That apply found a policy keeping the administrator's wallpaper.
    bool keptByPolicy_ = false;
    bool settingsLockedShown_ = false;
    bool checkOwed_ = false;
    // Cycles in a row that threw before they finished.
    int failedInARow_ = 0;
};

}  // namespace orvane
