#include "app/RunnerLoop_win.h"

#include <windows.h>

#include <cstring>

#include "app/BirthDate.h"
#include "app/BirthDateSetting_win.h"
#include "desktop/Wallpaper_win.h"
#include "grid/DayCount_win.h"
#include "grid/RenderDayGrid_win.h"

namespace orvane {
namespace {

constexpr char ImageFileName[] = "Orvane.bmp";
constexpr DWORD RefreshPeriodMs = 60 * 1000;

}  // namespace

std::optional<std::string> ImageFilePath() {
    char folder[MAX_PATH] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    // A folder longer than the buffer is reported by the size it needs.
    if (length == 0 || length >= MAX_PATH) return std::nullopt;
    if (length + std::strlen(ImageFileName) >= MAX_PATH) return std::nullopt;
    return std::string(folder, length) + ImageFileName;
}

void RunnerLoop() {
    const std::string text = ReadBirthDateSetting();
    if (text.size() != BirthDateTextLength) return;
    const BirthDate birth = ParseBirthDate(text);
    // An impossible date would give a meaningless day count.
    if (!IsRealCalendarDate(birth)) return;
    const std::optional<std::string> path = ImageFilePath();
    if (!path) return;

    for (;;) {
        RenderDayGrid(birth, path->c_str());
        ApplyWallpaper(path->c_str());
        Sleep(RefreshPeriodMs);
    }
}

}  // namespace orvane
