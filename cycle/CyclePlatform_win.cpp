#include "cycle/CyclePlatform_win.h"

#include <windows.h>

#include "desktop/WallpaperPolicy_win.h"
#include "desktop/Wallpaper_win.h"
#include "framework/Time_win.h"
#include "grid/DayCount_win.h"

namespace orvane {

CyclePlatform::ScreenSize WindowsCyclePlatform::Screen() {
    return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<int> WindowsCyclePlatform::LivedDays() { return CountLivedDays(birth_, CTime::GetCurrentTime()); }

bool WindowsCyclePlatform::WallpaperIsOurs(const FilePath& picture) { return WallpaperIs(picture); }

WallpaperApply WindowsCyclePlatform::ApplyWallpaper(const FilePath& picture) {
    return orvane::ApplyWallpaper(picture);
}

bool WindowsCyclePlatform::WallpaperKeptByPolicy() { return WallpaperIsSetByPolicy(); }

}  // namespace orvane
