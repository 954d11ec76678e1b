#include "grid/RenderDayGrid_win.h"

#include <windows.h>

#include <new>

#include "framework/Time_win.h"
#include "grid/DayCount_win.h"
#include "grid/DayGridFile.h"
#include "grid/ReplaceFile_win.h"

namespace orvane {

void RenderDayGrid(const BirthDate& birth, const char* path) {
    // Read on every call: the screen may have changed since the last one.
    const int width = GetSystemMetrics(SM_CXSCREEN);
    const int height = GetSystemMetrics(SM_CYSCREEN);
    if (width <= 0 || height <= 0) return;

    const std::optional<int> livedDays = CountLivedDays(birth, CTime::GetCurrentTime());
    if (!livedDays) return;

    // The picture takes one buffer of the screen's size. Where memory is
    // short this minute, the previous file stays and the next cycle tries
    // again: the runner must not end over it.
    try {
        ReplaceFileContents(path, DrawDayGridFile(width, height, *livedDays));
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace orvane
