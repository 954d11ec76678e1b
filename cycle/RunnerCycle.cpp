#include "cycle/RunnerCycle.h"

#include <utility>

#include "files/FileOps.h"
#include "picture/PictureFile.h"

namespace orvane {

bool ShouldDrawPicture(const std::optional<DrawnPicture>& last, const CycleObservation& now) {
    if (now.width <= 0 || now.height <= 0 || !now.livedDays) return false;
    return !last || last->width != now.width || last->height != now.height || last->livedDays != *now.livedDays ||
           now.pictureFile != last->file;
}

bool WaitsForRoom(const std::optional<NoRoomFound>& found, const CycleObservation& now,
                  std::optional<std::uint64_t> freeNow) {
    return found && found->width == now.width && found->height == now.height && found->livedDays == now.livedDays &&
           found->file == now.pictureFile && found->freeBytes == freeNow;
}

std::optional<PictureNotice> NoticeAfterCycle(std::optional<FileFault> failed, bool pictureThere,
                                              WallpaperApply lastApply) {
    if (failed) {
        switch (*failed) {
            case FileFault::NoRoom:
                return PictureNotice::NoRoom;
            case FileFault::InTheWay:
                return PictureNotice::FileInTheWay;
            case FileFault::NoRight:
                return PictureNotice::NoRightToWrite;
            case FileFault::Other:
                break;
        }
        return pictureThere ? PictureNotice::NotCurrent : PictureNotice::Missing;
    }
    if (!pictureThere) return PictureNotice::Missing;
    if (lastApply == WallpaperApply::PathTooLong) return PictureNotice::PathTooLong;
    return std::nullopt;
}

bool ShouldApplyWallpaper(const CycleObservation& now, bool applyOwed, bool styleLockedToday) {
    return applyOwed || (!now.wallpaperIsOurs && now.pictureFile && !styleLockedToday);
}

RunnerCycle::RunnerCycle(FilePath picture) : picture_(std::move(picture)) {}

void RunnerCycle::Run(CyclePlatform& platform) {
    // Cycles in a row that could not finish before the user is told that
    // there is no picture: a memory shortage of a minute or two passes
    // unseen, a fault that comes back every minute does not.
    constexpr int FailuresBeforeShown = 3;
    try {
        RunSteps(platform);
        failedInARow_ = 0;
    } catch (...) {
        // Whatever the step and whatever it threw (memory short, a picture
        // too large for its format, a fault of the code), the next cycle
        // starts afresh from what it sees, and applies what this one may
        // have written.
        applyOwed_ = true;
        if (++failedInARow_ >= FailuresBeforeShown) ShowMissingPictureIfItCan(platform);
    }
}

// Telling the user may fail the same way; the next cycle tries again.
void RunnerCycle::ShowMissingPictureIfItCan(CyclePlatform& platform) {
    try {
        Tell(platform, PictureNotice::Missing);
    } catch (...) {
    }
}

// Once: a notice the user closed is not shown again while it stays true.
void RunnerCycle::Tell(CyclePlatform& platform, std::optional<PictureNotice> notice) {
    if (!notice) {
        platform.DismissPictureNotice();
        told_.reset();
        return;
    }
    if (notice == told_) return;
    platform.ShowPictureNotice(*notice);
    told_ = notice;
}

CycleObservation RunnerCycle::Observe(CyclePlatform& platform) const {
    CycleObservation now;
    const CyclePlatform::ScreenSize screen = platform.Screen();
    now.width = screen.width;
    now.height = screen.height;
    now.livedDays = platform.LivedDays();
    now.pictureFile = IdentifyRegularFile(picture_);
    now.wallpaperIsOurs = platform.WallpaperIsOurs(picture_);
    return now;
}

// Where the picture cannot be made current this minute, the previous file
// stays whole and the next cycle tries again (memory running short, too:
// Run). A file that shows today's grid already is left as it is, and owes
// no apply.
bool RunnerCycle::RefreshPicture(const CycleObservation& now) {
    const PictureMade made = MakePictureCurrent(picture_, now.width, now.height, *now.livedDays);
    const PictureWrite write = made.write;
    if (write == PictureWrite::Failed) {
        failed_ = made.fault;
        if (made.fault == FileFault::NoRoom)
            noRoom_ = NoRoomFound{now.width, now.height, *now.livedDays, now.pictureFile, FreeSpaceFor(picture_)};
        return false;
    }
    failed_.reset();
    noRoom_.reset();
    // The desktop keeps the picture it loaded until it is applied again.
    if (write != PictureWrite::None) applyOwed_ = true;
    // A file written whole, or staged and read whole, is known byte for
    // byte; one found current or changed in place is known by its seal.
    checkOwed_ = write != PictureWrite::Whole;
    const std::optional<FileIdentity> written = IdentifyRegularFile(picture_);
    if (!written) return false;
    drawn_ = DrawnPicture{now.width, now.height, *now.livedDays, *written};
    return true;
}

void RunnerCycle::CheckPicture() {
    if (!checkOwed_ || !drawn_) return;
    try {
        if (IdentifyRegularFile(picture_) != drawn_->file) return;
        const PictureWrite write =
            CheckPictureWhole(picture_, drawn_->width, drawn_->height, drawn_->livedDays).write;
        if (write == PictureWrite::Failed) return;
        checkOwed_ = false;
        if (write == PictureWrite::None) return;
        applyOwed_ = true;
        const std::optional<FileIdentity> written = IdentifyRegularFile(picture_);
        if (written)
            drawn_->file = *written;
        else
            drawn_.reset();
    } catch (const std::exception&) {
        // Memory short: the check stays owed.
    }
}

void RunnerCycle::ApplyWallpaperAndNote(CyclePlatform& platform, const CycleObservation& now) {
    const WallpaperApply applied = platform.ApplyWallpaper(picture_);
    lastApply_ = applied;
    applyOwed_ = applied == WallpaperApply::Refused || applied == WallpaperApply::PathTooLong;
    if (applied == WallpaperApply::Applied) styleLockedOn_.reset();
    if (applied != WallpaperApply::StyleRefused && applied != WallpaperApply::KeptByPolicy) return;
    styleLockedOn_ = now.livedDays;
    keptByPolicy_ = applied == WallpaperApply::KeptByPolicy;
    if (settingsLockedShown_) return;
    settingsLockedShown_ = true;
    platform.ShowSettingsLocked();
}

void RunnerCycle::RunSteps(CyclePlatform& platform) {
    CycleObservation now = Observe(platform);
    if (!ShouldDrawPicture(drawn_, now)) {
        failed_.reset();
        noRoom_.reset();
    } else if (!(noRoom_ && WaitsForRoom(noRoom_, now, FreeSpaceFor(picture_))) && RefreshPicture(now)) {
        // The free room is looked at only while a write waits for it: a
        // steady minute asks nothing more of the system.
        now.pictureFile = drawn_->file;
    }
    if (now.pictureFile) {
        // A policy lifted since: the picture is applied at once, not the next day.
        if (styleLockedOn_ && keptByPolicy_ && !platform.WallpaperKeptByPolicy()) {
            styleLockedOn_.reset();
            applyOwed_ = true;
        }
        const bool styleLockedToday = styleLockedOn_ && styleLockedOn_ == now.livedDays;
        if (ShouldApplyWallpaper(now, applyOwed_, styleLockedToday)) ApplyWallpaperAndNote(platform, now);
    }
    Tell(platform, NoticeAfterCycle(failed_, now.pictureFile.has_value(), lastApply_));
}

}  // namespace orvane
