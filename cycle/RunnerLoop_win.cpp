#include "cycle/RunnerLoop_win.h"

#include <windows.h>

#include <utility>

#include "desktop/Wallpaper_win.h"
#include "framework/Time_win.h"
#include "grid/DayCount_win.h"
#include "picture/FileOps.h"
#include "picture/PictureFile.h"
#include "roles/BirthDateSetting_win.h"

namespace orvane {
namespace {

constexpr wchar_t ImageFileName[] = L"Orvane.bmp";
constexpr DWORD RefreshPeriodMs = 60 * 1000;

}  // namespace

std::optional<FilePath> ImageFilePath() {
    wchar_t folder[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A folder longer than the buffer is reported by the size it needs.
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    FilePath path = FilePath(folder, length) + ImageFileName;
    if (path.size() >= MAX_PATH) return std::nullopt;
    return path;
}

RunnerCycle::RunnerCycle(const BirthDate& birth, FilePath picture)
    : birth_(birth), picture_(std::move(picture)) {}

CyclePlatform::ScreenSize RunnerCycle::Screen() {
    return ScreenSize{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
}

std::optional<int> RunnerCycle::LivedDays() { return CountLivedDays(birth_, CTime::GetCurrentTime()); }

std::optional<FileIdentity> RunnerCycle::PictureFile() { return IdentifyRegularFile(picture_); }

bool RunnerCycle::WallpaperIsOurs() { return WallpaperIs(picture_); }

bool RunnerCycle::ApplyWallpaper() { return orvane::ApplyWallpaper(picture_); }

void RunnerLoop() {
    const std::string text = ReadBirthDateSetting();
    if (text.size() != BirthDateTextLength) return;
    const BirthDate birth = ParseBirthDate(text);
    // An impossible date would give a meaningless day count.
    if (!IsRealCalendarDate(birth)) return;
    const std::optional<FilePath> path = ImageFilePath();
    if (!path) return;

    // A runner ended while it wrote leaves its staging file behind.
    RemoveStagingFile(*path);
    RunnerCycle cycle(birth, *path);
    for (;;) {
        cycle.Run();
        Sleep(RefreshPeriodMs);
    }
}

}  // namespace orvane
