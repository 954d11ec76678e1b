/*
 * Answers the runner cycle's questions about Windows, mostly by handing each one to the desktop
 * and day-count helpers. Monitors() rebuilds the list of identifiers that MonitorShows and
 * ApplyToMonitor look up by index, so it has to run before them, and an index holds only until it
 * runs again.
 */
#include "cycle/CyclePlatform_win.h"

#include <windows.h>

#include "desktop/WallpaperPolicy_win.h"
#include "desktop/Wallpaper_win.h"
#include "framework/Time_win.h"
#include "grid/DayCount_win.h"

namespace orvane {
namespace {

// The notice's string resource.
UINT TextOf(PictureNotice notice) {
    switch (notice) {
        case PictureNotice::Missing:
            return IDS_MISSING_PICTURE;
        case PictureNotice::NotCurrent:
            return IDS_PICTURE_NOT_CURRENT;
        case PictureNotice::NoRoom:
            return IDS_NO_ROOM;
        case PictureNotice::FileInTheWay:
            return IDS_FILE_IN_THE_WAY;
        case PictureNotice::NoRightToWrite:
            return IDS_NO_RIGHT_TO_WRITE;
        case PictureNotice::PathTooLong:
            return IDS_PATH_TOO_LONG;
    }
    // Reached only by a value that is none of the enumerators.
    return IDS_MISSING_PICTURE;
}

}  // namespace

CyclePlatform::ScreenSize WindowsCyclePlatform::Screen() {
    return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::vector<CyclePlatform::ScreenSize> WindowsCyclePlatform::Monitors() {
    // Cleared ahead of both early returns, so that no index can reach an identifier of an earlier
    // list.
    monitorIds_.clear();
    if (GetSystemMetrics(SM_CMONITORS) < 2) return {};
    const std::optional<std::vector<MonitorWallpapers::Monitor>> listed = monitorWallpapers_.List();
    // A failed listing looks like a single monitor to the cycle, which then sets one picture for
    // the whole desktop.
    if (!listed) return {};
    std::vector<ScreenSize> sizes;
    for (const MonitorWallpapers::Monitor& monitor : *listed) {
        // Both vectors grow together, so one index means the same monitor in each.
        monitorIds_.push_back(monitor.id);
        sizes.push_back(ScreenSize{monitor.width, monitor.height});
    }
    return sizes;
}

bool WindowsCyclePlatform::MonitorShows(std::size_t monitor, const FilePath& picture) {
    // An index outside the last list makes at() throw, which ends the cycle in RunnerCycle::Run.
    return monitorWallpapers_.Shows(monitorIds_.at(monitor), picture);
}

WallpaperApply WindowsCyclePlatform::ApplyToMonitor(std::size_t monitor, const FilePath& picture) {
    return monitorWallpapers_.Apply(monitorIds_.at(monitor), picture);
}

std::optional<int> WindowsCyclePlatform::LivedDays() { return CountLivedDays(birth_, CTime::GetCurrentTime()); }

bool WindowsCyclePlatform::WallpaperIsOurs(const FilePath& picture) { return WallpaperIs(picture); }

WallpaperApply WindowsCyclePlatform::ApplyWallpaper(const FilePath& picture) {
    // Without the qualifier the name would find this member, which would call itself without end.
    return orvane::ApplyWallpaper(picture);
}

bool WindowsCyclePlatform::WallpaperKeptByPolicy() { return WallpaperIsSetByPolicy(); }

void WindowsCyclePlatform::ShowPictureNotice(PictureNotice notice) {
    pictureNotice_.reset();
    pictureNotice_.emplace(TextOf(notice));
    pictureNotice_->Show();
}

}  // namespace orvane
