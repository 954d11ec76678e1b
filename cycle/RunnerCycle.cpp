#include "cycle/RunnerCycle.h"

#include <algorithm>
#include <utility>

#include "files/FileOps.h"
#include "framework/PathName.h"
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

RunnerCycle::RunnerCycle(FilePath picture) { main_.path = std::move(picture); }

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

void RunnerCycle::NoticeArrived() {
    main_.noRoom.reset();
    for (auto& [size, kept] : sized_) kept.noRoom.reset();
}

bool RunnerCycle::PictureCheckOwed() const {
    return main_.checkOwed ||
           std::any_of(sized_.begin(), sized_.end(), [](const auto& sized) { return sized.second.checkOwed; });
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
    now.monitors = platform.Monitors();
    now.livedDays = platform.LivedDays();
    now.pictureFile = IdentifyRegularFile(main_.path);
    if (now.monitors.empty()) now.wallpaperIsOurs = platform.WallpaperIsOurs(main_.path);
    return now;
}

void RunnerCycle::KeepSizes(const std::vector<PictureSize>& sizes) {
    const auto kept = [&](PictureSize size) { return std::find(sizes.begin(), sizes.end(), size) != sizes.end(); };
    const bool same = sizes.size() == sized_.size() &&
                      std::all_of(sized_.begin(), sized_.end(), [&](const auto& sized) { return kept(sized.first); });
    if (same) return;
    sized_.erase(std::remove_if(sized_.begin(), sized_.end(), [&](const auto& sized) { return !kept(sized.first); }),
                 sized_.end());
    for (const PictureSize size : sizes) {
        if (std::any_of(sized_.begin(), sized_.end(), [&](const auto& sized) { return sized.first == size; }))
            continue;
        KeptPicture picture;
        picture.path = SizedPicturePath(main_.path, size);
        sized_.emplace_back(size, std::move(picture));
    }
    const FilePath folder = main_.path.substr(0, main_.path.size() - FileNameOf(main_.path).size());
    for (const FilePath& name :
         StaleSizedFiles(main_.path, FileNamesStartingWith(folder, SizedPicturePrefix(main_.path)), sizes))
        RemoveFile(folder + name);
}

void RunnerCycle::RefreshIfDue(KeptPicture& kept, CycleObservation& now) {
    if (!ShouldDrawPicture(kept.drawn, now)) {
        kept.failed.reset();
        kept.noRoom.reset();
    } else if (!(kept.noRoom && WaitsForRoom(kept.noRoom, now, FreeSpaceFor(kept.path))) &&
               RefreshPicture(kept, now)) {
        // The free room is looked at only while a write waits for it: a
        // steady minute asks nothing more of the system.
        now.pictureFile = kept.drawn->file;
    }
}

// Where the picture cannot be made current this minute, the previous file
// stays whole and the next cycle tries again (memory running short, too:
// Run). A file that shows today's grid already is left as it is, and owes
// no apply.
bool RunnerCycle::RefreshPicture(KeptPicture& kept, const CycleObservation& now) {
    const PictureMade made = MakePictureCurrent(kept.path, now.width, now.height, *now.livedDays);
    const PictureWrite write = made.write;
    if (write == PictureWrite::Failed) {
        kept.failed = made.fault;
        if (made.fault == FileFault::NoRoom)
            kept.noRoom =
                NoRoomFound{now.width, now.height, *now.livedDays, now.pictureFile, FreeSpaceFor(kept.path)};
        return false;
    }
    kept.failed.reset();
    kept.noRoom.reset();
    // The desktop keeps the picture it loaded until it is applied again.
    if (write != PictureWrite::None) applyOwed_ = true;
    // A file written whole, or staged and read whole, is known byte for
    // byte; one found current or changed in place is known by its seal.
    kept.checkOwed = write != PictureWrite::Whole;
    const std::optional<FileIdentity> written = IdentifyRegularFile(kept.path);
    if (!written) return false;
    kept.drawn = DrawnPicture{now.width, now.height, *now.livedDays, *written};
    return true;
}

void RunnerCycle::CheckPicture() {
    CheckPicture(main_);
    for (auto& [size, kept] : sized_) CheckPicture(kept);
}

void RunnerCycle::CheckPicture(KeptPicture& kept) {
    if (!kept.checkOwed || !kept.drawn) return;
    try {
        if (IdentifyRegularFile(kept.path) != kept.drawn->file) return;
        const PictureWrite write =
            CheckPictureWhole(kept.path, kept.drawn->width, kept.drawn->height, kept.drawn->livedDays).write;
        if (write == PictureWrite::Failed) return;
        kept.checkOwed = false;
        if (write == PictureWrite::None) return;
        applyOwed_ = true;
        const std::optional<FileIdentity> written = IdentifyRegularFile(kept.path);
        if (written)
            kept.drawn->file = *written;
        else
            kept.drawn.reset();
    } catch (const std::exception&) {
        // Memory short: the check stays owed.
    }
}

const RunnerCycle::KeptPicture& RunnerCycle::PictureFor(PictureSize size, const CycleObservation& now) const {
    if (size != PictureSize{now.width, now.height}) {
        for (const auto& [sizedAs, kept] : sized_) {
            if (sizedAs == size) return kept;
        }
    }
    return main_;
}

// Each monitor is asked whether it shows its picture, and given it where
// not or where an apply is owed; the cycle notes the first apply that did
// not go through, or else one that did.
void RunnerCycle::ApplyToMonitors(CyclePlatform& platform, const CycleObservation& now, bool styleLockedToday) {
    std::optional<WallpaperApply> noted;
    for (std::size_t monitor = 0; monitor < now.monitors.size(); ++monitor) {
        const KeptPicture& kept = PictureFor(now.monitors[monitor], now);
        CycleObservation shown;
        shown.pictureFile = IdentifyRegularFile(kept.path);
        if (!shown.pictureFile) continue;
        shown.wallpaperIsOurs = platform.MonitorShows(monitor, kept.path);
        if (!ShouldApplyWallpaper(shown, applyOwed_, styleLockedToday)) continue;
        const WallpaperApply applied = platform.ApplyToMonitor(monitor, kept.path);
        if (!noted || *noted == WallpaperApply::Applied) noted = applied;
    }
    if (noted) NoteApply(platform, now, *noted);
}

void RunnerCycle::NoteApply(CyclePlatform& platform, const CycleObservation& now, WallpaperApply applied) {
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
    KeepSizes(OtherSizes(now.monitors, PictureSize{now.width, now.height}));
    RefreshIfDue(main_, now);
    std::optional<FileFault> failed = main_.failed;
    bool allThere = now.pictureFile.has_value();
    for (auto& [size, kept] : sized_) {
        CycleObservation sizedNow;
        sizedNow.width = size.width;
        sizedNow.height = size.height;
        sizedNow.livedDays = now.livedDays;
        sizedNow.pictureFile = IdentifyRegularFile(kept.path);
        RefreshIfDue(kept, sizedNow);
        if (!failed) failed = kept.failed;
        allThere = allThere && sizedNow.pictureFile;
    }
    if (now.pictureFile) {
        // A policy lifted since: the picture is applied at once, not the next day.
        if (styleLockedOn_ && keptByPolicy_ && !platform.WallpaperKeptByPolicy()) {
            styleLockedOn_.reset();
            applyOwed_ = true;
        }
        const bool styleLockedToday = styleLockedOn_ && styleLockedOn_ == now.livedDays;
        if (!now.monitors.empty())
            ApplyToMonitors(platform, now, styleLockedToday);
        else if (ShouldApplyWallpaper(now, applyOwed_, styleLockedToday))
            NoteApply(platform, now, platform.ApplyWallpaper(main_.path));
    }
    Tell(platform, NoticeAfterCycle(failed, allThere, lastApply_));
}

}  // namespace orvane
