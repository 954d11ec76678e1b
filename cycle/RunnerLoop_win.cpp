#include "cycle/RunnerLoop_win.h"

#include <windows.h>

#include <exception>
#include <utility>

#include "desktop/Wallpaper_win.h"
#include "framework/Time_win.h"
#include "grid/DayCount_win.h"
#include "grid/DayGridFile.h"
#include "grid/FileOps.h"
#include "grid/PictureFile.h"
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

CycleObservation RunnerCycle::Observe() const {
    CycleObservation now;
    // Read every cycle: the screen may have changed since the last one.
    now.width = GetSystemMetrics(SM_CXSCREEN);
    now.height = GetSystemMetrics(SM_CYSCREEN);
    now.livedDays = CountLivedDays(birth_, CTime::GetCurrentTime());
    now.pictureFile = IdentifyRegularFile(picture_);
    now.wallpaperIsOurs = WallpaperIs(picture_);
    return now;
}

// Where memory is short or the picture cannot be drawn this minute, the
// previous file stays and the next cycle tries again: the runner must not
// end over it.
bool RunnerCycle::WritePicture(const CycleObservation& now) {
    try {
        if (!ReplaceFileContents(picture_, DrawDayGridFile(now.width, now.height, *now.livedDays)))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    const std::optional<FileIdentity> written = IdentifyRegularFile(picture_);
    if (!written) return false;
    drawn_ = DrawnPicture{now.width, now.height, *now.livedDays, *written};
    return true;
}

void RunnerCycle::Run() {
    CycleObservation now = Observe();
    const bool wrote = ShouldDrawPicture(drawn_, now) && WritePicture(now);
    if (wrote) now.pictureFile = drawn_->file;
    if (!now.pictureFile) {
        missingPicture_.Show();
        return;
    }
    missingPicture_.Dismiss();
    if (ShouldApplyWallpaper(now, wrote)) ApplyWallpaper(picture_);
}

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
