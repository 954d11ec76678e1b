#include "control/RunnerDrawWait_win.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "cycle/RunnerLoop_win.h"
#include "files/FileOps.h"
#include "framework/Time_win.h"
#include "grid/DayCount_win.h"
#include "picture/BmpLayout.h"
#include "picture/PictureSeal.h"
#include "setting/BirthDateSetting_win.h"

namespace orvane {
namespace {

constexpr DWORD LookEveryMs = 100;
// A process's times count 100 ns ticks.
constexpr double TicksPerSecond = 10000000;

// The size and seal alone: the runner gives the file its seal only once it
// is wholly that day's grid, and the size tells the screen's.
bool PictureShowsDate(const BirthDate& birth) {
    const std::optional<FilePath> path = ImageFilePath();
    const std::optional<int> lived = CountLivedDays(birth, CTime::GetCurrentTime());
    if (!path || !lived) return false;
    const std::optional<FileIdentity> file = IdentifyRegularFile(*path);
    if (!file) return false;
    try {
        const BmpLayout layout(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        return *file == IdentityWith(layout.FileSize(), PictureSeal(*lived));
    } catch (const std::length_error&) {
        return false;
    }
}

struct MessageSearch {
    DWORD process;
    bool found;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM search) {
    auto* const looking = reinterpret_cast<MessageSearch*>(search);
    DWORD owner = 0;
    wchar_t kind[8] = {};
    GetWindowThreadProcessId(window, &owner);
    if (owner != looking->process || !IsWindowVisible(window) || !GetClassNameW(window, kind, 8) ||
        lstrcmpW(kind, L"#32770") != 0)
        return TRUE;
    looking->found = true;
    return FALSE;
}

// The runner has no window the user sees but its messages.
bool ShowsMessage(HANDLE runner) {
    MessageSearch search{GetProcessId(runner), false};
    EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

double CpuSeconds(HANDLE runner) {
    FILETIME created{}, ended{}, kernel{}, user{};
    if (!GetProcessTimes(runner, &created, &ended, &kernel, &user)) return 0;
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>((std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime);
    };
    return (ticks(kernel) + ticks(user)) / TicksPerSecond;
}

}  // namespace

RunnerDraw WaitForRunnerToDraw(HANDLE runner, const char* birthDate) {
    const UsableBirthDate usable = CheckBirthDate(std::wstring(birthDate, birthDate + std::strlen(birthDate)));
    const BirthDate* const birth = std::get_if<BirthDate>(&usable);
    const ULONGLONG began = GetTickCount64();
    for (;;) {
        RunnerDrawLook look;
        look.pictureShowsDate = birth && PictureShowsDate(*birth);
        look.runnerEnded = WaitForSingleObject(runner, 0) == WAIT_OBJECT_0;
        look.runnerShowsMessage = !look.runnerEnded && ShowsMessage(runner);
        look.runnerCpuSeconds = CpuSeconds(runner);
        look.waitedSeconds = static_cast<double>(GetTickCount64() - began) / 1000;
        const RunnerDraw draw = JudgeRunnerDraw(look);
        if (draw != RunnerDraw::StillWaiting) return draw;
        // Wakes at once when the runner ends.
        WaitForSingleObject(runner, LookEveryMs);
    }
}

}  // namespace orvane
