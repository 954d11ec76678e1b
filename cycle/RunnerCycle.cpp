#include "cycle/RunnerCycle.h"

#include <exception>

#include "picture/PictureFile.h"

namespace orvane {
namespace {

CycleObservation Observe(CyclePlatform& platform) {
    CycleObservation now;
    const CyclePlatform::ScreenSize screen = platform.Screen();
    now.width = screen.width;
    now.height = screen.height;
    now.livedDays = platform.LivedDays();
    now.pictureFile = platform.PictureFile();
    now.wallpaperIsOurs = platform.WallpaperIsOurs();
    return now;
}

// Where the picture cannot be made current this minute, the previous file
// stays whole and the next cycle tries again (memory running short, too:
// RunCycle). A file that shows today's grid already is left as it is, and
// owes no apply.
bool MakePictureCurrent(CyclePlatform& platform, const FilePath& picture, const CycleObservation& now,
                        CycleMemory& memory) {
    const PictureWrite write = orvane::MakePictureCurrent(picture, now.width, now.height, *now.livedDays);
    if (write == PictureWrite::Failed) return false;
    // The desktop keeps the picture it loaded until it is applied again.
    if (write != PictureWrite::None) memory.applyOwed = true;
    const std::optional<FileIdentity> written = platform.PictureFile();
    if (!written) return false;
    memory.drawn = DrawnPicture{now.width, now.height, *now.livedDays, *written};
    return true;
}

void ApplyWallpaperAndNote(CyclePlatform& platform, const CycleObservation& now, CycleMemory& memory) {
    const WallpaperApply applied = platform.ApplyWallpaper();
    memory.applyOwed = applied == WallpaperApply::Refused;
    if (applied == WallpaperApply::Applied) memory.styleLockedOn.reset();
    if (applied != WallpaperApply::StyleLocked) return;
    memory.styleLockedOn = now.livedDays;
    if (memory.settingsLockedShown) return;
    memory.settingsLockedShown = true;
    platform.ShowSettingsLocked();
}

void RunCycleSteps(CyclePlatform& platform, const FilePath& picture, CycleMemory& memory) {
    CycleObservation now = Observe(platform);
    if (ShouldDrawPicture(memory.drawn, now) && MakePictureCurrent(platform, picture, now, memory)) {
        now.pictureFile = memory.drawn->file;
    }
    if (!now.pictureFile) {
        platform.ShowMissingPicture();
        return;
    }
    platform.DismissMissingPicture();
    const bool styleLockedToday = memory.styleLockedOn && memory.styleLockedOn == now.livedDays;
    if (ShouldApplyWallpaper(now, memory.applyOwed, styleLockedToday))
        ApplyWallpaperAndNote(platform, now, memory);
}

}  // namespace

void RunCycle(CyclePlatform& platform, const FilePath& picture, CycleMemory& memory) {
    try {
        RunCycleSteps(platform, picture, memory);
    } catch (const std::exception&) {
        // Memory short this minute, in any step: what the cycle left is
        // looked at again by the next one.
    }
}

}  // namespace orvane
