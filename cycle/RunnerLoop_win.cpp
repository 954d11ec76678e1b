#include "cycle/RunnerLoop_win.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <variant>

#include "cycle/CyclePlatform_win.h"
#include "cycle/MidnightTimer_win.h"
#include "cycle/RunnerCycle.h"
#include "cycle/SystemNotices_win.h"
#include "desktop/MessageNotice_win.h"
#include "framework/Afx_win.h"
#include "picture/PictureFile.h"
#include "res/resource.h"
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

// The text that `fill` (GetTempPathW, GetLongPathNameW) puts into a buffer
// of the size it is given, which tells the size it needs, its end
// included, when the buffer is too small; nothing when it fails.
template <class Fill>
std::optional<std::wstring> Filled(Fill fill) {
    std::wstring text(MAX_PATH + 1, L'\0');
    // The text may grow between two calls; the third one is given up.
    for (int call = 0; call < 3; ++call) {
        const DWORD length = fill(text.data(), static_cast<DWORD>(text.size()));
        if (length == 0) return std::nullopt;
        if (length < text.size()) {
            text.resize(length);
            return text;
        }
        text.resize(length);
    }
    return std::nullopt;
}

// `path`, a full path, in the "\\?\" form that the file calls take past
// MAX_PATH.
std::wstring WithLongPrefix(const std::wstring& path) {
    if (path.rfind(L"\\\\?\\", 0) == 0) return path;
    if (path.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + path.substr(2);
    return L"\\\\?\\" + path;
}

}  // namespace

std::optional<FilePath> ImageFilePath() {
    std::optional<std::wstring> folder = Filled([](wchar_t* text, DWORD size) { return GetTempPathW(size, text); });
    if (!folder || folder->empty()) return std::nullopt;
    const auto fitsMaxPath = [&] { return folder->size() + std::size(ImageFileName) - 1 < MAX_PATH; };
    if (!fitsMaxPath()) *folder = WithLongPrefix(*folder);
    // The folder is often given in its short form ("C:\Users\ADMINI~1\...");
    // the desktop may keep the wallpaper's path in the long one. The long
    // form from the start names the picture as the desktop will.
    if (std::optional<std::wstring> longForm = Filled(
            [&](wchar_t* text, DWORD size) { return GetLongPathNameW(folder->c_str(), text, size); }))
        folder = std::move(longForm);
    if (!fitsMaxPath()) *folder = WithLongPrefix(*folder);
    return *folder + ImageFileName;
}

void RunnerLoop() {
    const UsableBirthDate usable = CheckBirthDate(ReadBirthDateSetting());
    const BirthDate* birth = std::get_if<BirthDate>(&usable);
    if (!birth) return;
    const std::optional<FilePath> path = ImageFilePath();
    if (!path) {
        // No temporary folder at all: nothing to draw into, but not silently.
        AfxMessageBox(IDS_MISSING_PICTURE, MB_OK);
        return;
    }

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
        if (wake == Wake::Notice) cycle.NoticeArrived();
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
