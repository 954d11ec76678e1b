#include "cycle/RunnerLoop_win.h"

#include <windows.h>

#include <algorithm>
#include <utility>
#include <variant>

#include "cycle/CyclePlatform_win.h"
#include "cycle/MidnightTimer_win.h"
#include "cycle/RunnerCycle.h"
#include "cycle/SystemNotices_win.h"
#include "picture/PictureFile.h"
#include "setting/BirthDateSetting_win.h"

namespace orvane {
namespace {

constexpr wchar_t ImageFileName[] = L"Orvane.bmp";
// The look that finds what no notice told: notices can be missed.
constexpr DWORD RefreshPeriodMs = 60 * 1000;
// A burst of notices (attaching a monitor gives several display changes)
// is one cycle, run once the notices have paused this long, and at most
// this long after the first, for the screen's final size.
constexpr DWORD NoticePauseMs = 250;
constexpr DWORD NoticeBurstMs = 1000;

enum class Wake { Minute, Notice, Midnight, SessionEnd };

// Waits for the first of the session's end, a notice, midnight and the end
// of the minute.
Wake WaitForWake(const SystemNotices& notices, const MidnightTimer& midnight) {
    HANDLE handles[3] = {};
    Wake wakes[3] = {};
    DWORD count = 0;
    for (auto [handle, wake] : {std::pair{notices.SessionEnding(), Wake::SessionEnd},
                                std::pair{notices.Arrived(), Wake::Notice},
                                std::pair{midnight.Handle(), Wake::Midnight}}) {
        if (!handle) continue;
        handles[count] = handle;
        wakes[count++] = wake;
    }
    const DWORD result = count ? WaitForMultipleObjects(count, handles, FALSE, RefreshPeriodMs) : WAIT_FAILED;
    if (result < WAIT_OBJECT_0 + count) return wakes[result - WAIT_OBJECT_0];
    if (result == WAIT_FAILED) Sleep(RefreshPeriodMs);
    return Wake::Minute;
}

// Lowers this thread's disk and processor priority while it lives: the
// check of the whole picture is work that nothing waits for.
class BackgroundWork {
public:
    BackgroundWork() : lowered_(SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_BEGIN)) {}
    ~BackgroundWork() {
        if (lowered_) SetThreadPriority(GetCurrentThread(), THREAD_MODE_BACKGROUND_END);
    }
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

private:
    bool lowered_;
};

// Waits for a burst of notices to pause; false when the session ends meanwhile.
bool WaitForNoticesToPause(const SystemNotices& notices) {
    const HANDLE handles[] = {notices.SessionEnding(), notices.Arrived()};
    const ULONGLONG deadline = GetTickCount64() + NoticeBurstMs;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        const DWORD wait = static_cast<DWORD>(std::min<ULONGLONG>(NoticePauseMs, deadline - now));
        const DWORD result = WaitForMultipleObjects(2, handles, FALSE, wait);
        if (result == WAIT_OBJECT_0) return false;
        if (result != WAIT_OBJECT_0 + 1) return true;
    }
    return true;
}

}  // namespace

std::optional<FilePath> ImageFilePath() {
    wchar_t folder[MAX_PATH + 1] = {};
    DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    // A folder longer than the buffer is reported by the size it needs.
    if (length == 0 || length > MAX_PATH) return std::nullopt;
    // The folder is often given in its short form ("C:\Users\ADMINI~1\...");
    // the desktop may keep the wallpaper's path in the long one. The long
    // form from the start names the picture as the desktop will.
    wchar_t longForm[MAX_PATH + 1] = {};
    const DWORD longLength = GetLongPathNameW(folder, longForm, MAX_PATH + 1);
    if (longLength > 0 && longLength <= MAX_PATH) {
        std::copy(longForm, longForm + longLength + 1, folder);
        length = longLength;
    }
    FilePath path = FilePath(folder, length) + ImageFileName;
    if (path.size() >= MAX_PATH) return std::nullopt;
    return path;
}

void RunnerLoop() {
    const UsableBirthDate usable = CheckBirthDate(ReadBirthDateSetting());
    const BirthDate* birth = std::get_if<BirthDate>(&usable);
    if (!birth) return;
    const std::optional<FilePath> path = ImageFilePath();
    if (!path) return;

    // A runner ended while it wrote leaves its staging file behind.
    RemoveStagingFile(*path);
    RunnerCycle cycle(*path);
    WindowsCyclePlatform platform(*birth);
    // Destroyed before the platform: a session end waits for the cycle to
    // end, not for the missing-picture message to go.
    SystemNotices notices;
    MidnightTimer midnight;
    for (;;) {
        cycle.Run(platform);
        // Every look: the zone's clock may have moved without a notice.
        midnight.SetForNextMidnight();
        const Wake wake = WaitForWake(notices, midnight);
        if (wake == Wake::SessionEnd) return;
        if (wake == Wake::Notice && !WaitForNoticesToPause(notices)) return;
        if (wake == Wake::Midnight) midnight.Signalled();
        if (notices.Take().reapply) cycle.OweApply();
        // The minute's look after a start or a day change reads the picture
        // whole, a minute after the cycle that trusted its seal: a start
        // with today's picture still reads only its header.
        if (wake == Wake::Minute && cycle.PictureCheckOwed()) {
            const BackgroundWork background;
            cycle.CheckPicture();
        }
    }
}

}  // namespace orvane
