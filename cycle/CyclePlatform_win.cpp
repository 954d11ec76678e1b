#include "cycle/CyclePlatform_win.h"

#include <windows.h>

#include "desktop/Wallpaper_win.h"
#include "framework/Time_win.h"
#include "grid/DayCount_win.h"

namespace orvane {
namespace {

const wchar_t* TextOf(PictureNotice notice) {
    switch (notice) {
        case PictureNotice::Missing:
            return MissingPictureText;
        case PictureNotice::NotCurrent:
            return PictureNotCurrentText;
        case PictureNotice::NoRoom:
            return NoRoomText;
        case PictureNotice::FileInTheWay:
            return FileInTheWayText;
        case PictureNotice::NoRightToWrite:
            return NoRightToWriteText;
        case PictureNotice::PathTooLong:
            return PathTooLongText;
    }
    return MissingPictureText;
}

}  // namespace

CyclePlatform::ScreenSize WindowsCyclePlatform::Screen() {
    return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<int> WindowsCyclePlatform::LivedDays() { return CountLivedDays(birth_, CTime::GetCurrentTime()); }

bool WindowsCyclePlatform::WallpaperIsOurs(const FilePath& picture) { return WallpaperIs(picture); }

WallpaperApply WindowsCyclePlatform::ApplyWallpaper(const FilePath& picture) {
    return orvane::ApplyWallpaper(picture);
}

void WindowsCyclePlatform::ShowPictureNotice(PictureNotice notice) {
    pictureNotice_.reset();
    pictureNotice_.emplace(TextOf(notice));
    pictureNotice_->Show();
}

}  // namespace orvane
