#pragma once

#include <cstdint>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include "cycle/MonitorPictures.h"
#include "desktop/WallpaperApply.h"
#include "files/FileIdentity.h"
#include "files/FileOps.h"
#include "framework/FilePath.h"

namespace orvane {

// What the runner tells the user when the desktop cannot show today's
// picture.
enum class PictureNotice {
    Missing,         // there is no picture file
    NotCurrent,      // the picture could not be made current, for no reason the system named
    NoRoom,          // the volume has no room for the new picture
    FileInTheWay,    // a folder, a read-only file or another program's open file stands in its way
    NoRightToWrite,  // the user may not write the picture
    PathTooLong,     // the desktop takes no path of the picture
};

// What a runner cycle asks of the system it runs on: the screen, the clock,
// the desktop and the messages. The picture file it reads and writes itself,
// through the file system's own calls (files/, picture/).
class CyclePlatform {
public:
    using ScreenSize = PictureSize;

    // The primary screen's size in device pixels, read every cycle.
    virtual ScreenSize Screen() = 0;
    // Where each monitor is given a picture of its own size (several
    // monitors, on a desktop that sets a wallpaper per monitor), every
    // monitor's size, in the order the two calls below take them; nothing
    // where one picture of the primary screen's size serves the whole
    // desktop, stretched. Read every cycle, right after Screen.
    virtual std::vector<ScreenSize> Monitors() = 0;
    // Whether the monitor `monitor` of the last Monitors() shows the file
    // at `picture`, stretched, as applied.
    virtual bool MonitorShows(std::size_t monitor, const FilePath& picture) = 0;
    // Makes the file at `picture` the wallpaper of that monitor.
    virtual WallpaperApply ApplyToMonitor(std::size_t monitor, const FilePath& picture) = 0;
    // Days lived by today; nothing when the local time cannot be converted.
    virtual std::optional<int> LivedDays() = 0;
    // Whether the desktop shows the file at `picture`, stretched, as applied.
    virtual bool WallpaperIsOurs(const FilePath& picture) = 0;
    // Makes the file at `picture` the wallpaper.
    virtual WallpaperApply ApplyWallpaper(const FilePath& picture) = 0;
    // Whether a policy keeps the administrator's wallpaper: a registry read.
    virtual bool WallpaperKeptByPolicy() = 0;
    // Tells the user what keeps today's picture from the desktop, without
    // waiting for them, in place of what it told before.
    virtual void ShowPictureNotice(PictureNotice notice) = 0;
    // Takes that away, if it is shown.
    virtual void DismissPictureNotice() = 0;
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
    // Each monitor's size where each has a picture of its own size
    // (CyclePlatform::Monitors); wallpaperIsOurs is then not asked.
    std::vector<PictureSize> monitors;
};

// Whether to draw the grid and write the picture file this cycle: when the
// runner has drawn nothing yet, or the screen, the day or the file is not
// what the last picture was made for (the file may have been deleted or
// replaced); never for an empty screen or an unknown day. When not, the
// cycle draws, writes and reads nothing.
bool ShouldDrawPicture(const std::optional<DrawnPicture>& last, const CycleObservation& now);

// A whole write that found no room on the volume: what it was to write,
// over which file, and the room the volume had then.
struct NoRoomFound {
    int width = 0;
    int height = 0;
    int livedDays = 0;
    std::optional<FileIdentity> file;
    std::optional<std::uint64_t> freeBytes;
};

// Whether a cycle that would draw leaves the picture as it is instead: the
// last write found no room, and nothing has changed since that could make
// it fit (the picture it wants, the file there, the volume's free room
// `freeNow`). A write that cannot fit is not tried every minute; a notice
// of the system ends the wait (RunnerCycle::NoticeArrived).
bool WaitsForRoom(const std::optional<NoRoomFound>& found, const CycleObservation& now,
                  std::optional<std::uint64_t> freeNow);

// What the user is told after a cycle: nothing when the desktop can show
// today's picture; otherwise what stands in the way of it: the fault of
// the write that failed (`failed`), else a missing file, else a path the
// desktop does not take.
std::optional<PictureNotice> NoticeAfterCycle(std::optional<FileFault> failed, bool pictureThere,
                                              WallpaperApply lastApply);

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
    // policy lifted). Where the desktop cannot
    // show today's picture (none there, one it could not make current, a
    // path the desktop does not take) it tells the user why once
    // (NoticeAfterCycle), and takes it away once a cycle can. A write that
    // found no room is tried again only once it may fit (WaitsForRoom).
    // Where monitors have pictures of their own sizes (CyclePlatform::
    // Monitors), it keeps one picture for each size the same way, the
    // primary's in the picture file itself and the others beside it
    // (SizedPicturePath), and gives each monitor the picture of its size
    // where it shows another or was owed an apply.
    // Whatever a step throws ends this cycle only; the next one starts
    // afresh from what it sees, and after three such cycles in a row it is
    // shown as a missing picture is, until a cycle finishes again.
    void Run(CyclePlatform& platform);
    // The desktop may have dropped the picture while the profile still
    // names it (after a resume, a display change, a restarted shell): the
    // next cycle applies it even so.
    void OweApply() { applyOwed_ = true; }
    // The system said something may have changed: the next cycle that
    // draws tries a write that found no room again.
    void NoticeArrived();

    // Whether a cycle trusted a picture file by its seal (a start that
    // found today's picture, a day changed in place) and it has not been
    // read whole since.
    bool PictureCheckOwed() const;
    // Reads each picture file whole, when that is owed, and compares it with
    // the grid it was trusted as; writes it whole where any byte differs,
    // and the next cycle applies it. Nothing while the file is not the one
    // the last cycle left (the next cycle looks at it anyway). A check that
    // cannot read or replace the file stays owed. The caller picks a quiet
    // moment: it reads the whole picture (1 MB at 1920x1080).
    void CheckPicture();

private:
    // A picture file the runner keeps current, and what it knows of it.
    struct KeptPicture {
        FilePath path;
        std::optional<DrawnPicture> drawn;
        // It was trusted by its seal and not read whole since.
        bool checkOwed = false;
        // What stood in the way of the last write, while the picture is not
        // current; where it was room, what that write found.
        std::optional<FileFault> failed;
        std::optional<NoRoomFound> noRoom;
    };

    CycleObservation Observe(CyclePlatform& platform) const;
    // Keeps a picture for each of `sizes` beside the primary's: the files of
    // sizes that no monitor has any more, also from an earlier run, are
    // removed when the sizes change.
    void KeepSizes(const std::vector<PictureSize>& sizes);
    // Makes `kept` current for `now` where it is due, leaving a write that
    // waits for room alone; `now.pictureFile` then names what it left.
    void RefreshIfDue(KeptPicture& kept, CycleObservation& now);
    // Makes the picture file current (MakePictureCurrent) and notes what it
    // now shows, and whether it owes an apply; false when it is not current,
    // with what stood in the way in `kept.failed`.
    bool RefreshPicture(KeptPicture& kept, const CycleObservation& now);
    void CheckPicture(KeptPicture& kept);
    // The picture that monitors of `size` show.
    const KeptPicture& PictureFor(PictureSize size, const CycleObservation& now) const;
    void ApplyToMonitors(CyclePlatform& platform, const CycleObservation& now, bool styleLockedToday);
    void NoteApply(CyclePlatform& platform, const CycleObservation& now, WallpaperApply applied);
    void RunSteps(CyclePlatform& platform);
    // Shows `notice` unless it is the one told last; nothing takes it away.
    void Tell(CyclePlatform& platform, std::optional<PictureNotice> notice);
    void ShowMissingPictureIfItCan(CyclePlatform& platform);

    // The primary screen's picture, and where monitors have other sizes, one
    // for each of those sizes.
    KeptPicture main_;
    std::vector<std::pair<PictureSize, KeptPicture>> sized_;
    // A new picture was written, or the desktop may have dropped the one it
    // showed, and no apply has succeeded since.
    bool applyOwed_ = false;
    // The day (in lived days) on which the last apply found the desktop's
    // settings locked; nothing once an apply wrote them.
    std::optional<int> styleLockedOn_;
    // That apply found a policy keeping the administrator's wallpaper.
    bool keptByPolicy_ = false;
    bool settingsLockedShown_ = false;
    WallpaperApply lastApply_ = WallpaperApply::Applied;
    // The notice the user was last told, until it is taken away.
    std::optional<PictureNotice> told_;
    // Cycles in a row that threw before they finished.
    int failedInARow_ = 0;
};

}  // namespace orvane
