// runner_probe COMMAND [ARG]: looks at the runner from another process, and
// changes what it must notice, for the end-to-end tests.
//   messageboxes         how many message boxes the session's runners show
//   messagetext          the text of a runner's message box, read as UTF-16,
//                        in UTF-8 (empty when none is shown)
//   wallpaper            the profile's wallpaper value, in UTF-8 (any script)
//   setwallpaper PATH    makes PATH the wallpaper, as another program would
//   shortpath PATH       the short form of the existing PATH (ASCII only)
//   broadcasts SECONDS   prints "listening" once its window can hear them,
//                        then after SECONDS how many wallpaper changes were
//                        announced to every window (WM_SETTINGCHANGE)
//   hold PATH SECONDS    opens PATH letting others read and run it but not
//                        write it, as a scanner or a backup does, prints
//                        "held" and its process identifier, and keeps it open
//                        SECONDS, or until it is ended
//   holdunshared PATH SECONDS
//                        the same, sharing nothing: nobody else can read,
//                        write or run it meanwhile
//   announcements SECONDS
//                        prints "listening", then the local time of each
//                        wallpaper announcement as it comes ("HH:MM:SS.mmm"),
//                        and after SECONDS how many came
//   firstannouncement SECONDS
//                        prints "listening", then ends once a wallpaper
//                        announcement has come; status 1 when none came
//                        within SECONDS on an idle machine (stretched for
//                        this one, tests/support/Patience_win.h)
//   notice NAME SECONDS  sends every top-level window a notice of the system,
//                        as Windows does: resume (the desktop may have
//                        dropped the picture, and the clock moved) or
//                        timechange (the clock moved only); then prints the
//                        wallpaper announcements in the SECONDS that follow
//                        and the milliseconds from the notice to the first
//                        (-1: none)
//   noticewhenup NAME SECONDS
//                        prints "listening", waits for a runner's notices
//                        window (20 s on an idle machine, stretched; status 1
//                        when none comes), sends the notice NAME as
//                        "notice" does and listens SECONDS more; prints the
//                        wallpaper announcements since "listening" and the
//                        milliseconds from the notice to the first after it
//                        (-1: none). A runner takes its notices only between
//                        its cycles: an announcement after the notice shows
//                        that its first cycle has ended.
//   quitnotices SECONDS  posts WM_QUIT to the thread of the runner's notices
//                        window, then a display change to the window, and
//                        prints as "notice" does
//   logoffwhen PATH      prints "ready", waits for a runner's window (20 s
//                        on an idle machine, stretched; status 1 when none
//                        comes), then until the file PATH exists (5 s on an
//                        idle machine, stretched), then ends the
//                        session for the runners as Windows does at a
//                        logoff: asks each of their top-level windows
//                        (WM_QUERYENDSESSION), then tells it (WM_ENDSESSION);
//                        prints "during" or "after" (whether PATH still
//                        existed when it told them) and the milliseconds
//                        the windows took to let the session end
//   displaymode WxH[,WxH...] SECONDS
//                        changes the display mode to each size in turn, at
//                        once, and prints as "notice" does; "failed CODE"
//                        and status 1 when a change was refused
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/win/ListedRunners.h"
#include "framework/Unique_win.h"
#include "tests/win/MessageBoxes.h"
#include "tests/win/WaitUntil.h"

namespace {

// What a runner may take to start up, on an idle machine.
constexpr DWORD RunnerStartIdleMs = 20000;

int wallpaperBroadcasts = 0;
bool printEachBroadcast = false;
// The first announcement after this tick is timed.
ULONGLONG timedFromTick = 0;
ULONGLONG firstBroadcastTick = 0;

LRESULT CALLBACK CountBroadcasts(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTINGCHANGE && wParam == SPI_SETDESKWALLPAPER) {
        ++wallpaperBroadcasts;
        const ULONGLONG tick = GetTickCount64();
        if (firstBroadcastTick == 0 && tick >= timedFromTick) firstBroadcastTick = tick;
        if (printEachBroadcast) {
            SYSTEMTIME now{};
            GetLocalTime(&now);
            std::printf("%02u:%02u:%02u.%03u\n", now.wHour, now.wMinute, now.wSecond, now.wMilliseconds);
            std::fflush(stdout);
        }
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// A hidden top-level window: broadcasts reach every top-level window.
HWND ListeningWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountBroadcasts;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"OrvaneBroadcastCounter";
    if (!RegisterClassW(&windowClass)) return nullptr;
    return CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 0, 0, nullptr, nullptr,
                           windowClass.hInstance, nullptr);
}

// Handles what has come for the window meanwhile: a broadcast is a sent
// message, which waits for it.
void HandleMessages() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

void Listen(HWND window, UINT seconds) {
    SetTimer(window, 1, seconds * 1000, nullptr);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER)
        DispatchMessageW(&message);
    DestroyWindow(window);
}

int CountWallpaperBroadcasts(UINT seconds) {
    HWND window = ListeningWindow();
    if (!window) return 1;
    std::printf("listening\n");
    std::fflush(stdout);
    Listen(window, seconds);
    std::printf("%d\n", wallpaperBroadcasts);
    return 0;
}

int WaitForAnAnnouncement(UINT seconds) {
    HWND window = ListeningWindow();
    if (!window) return 1;
    std::printf("listening\n");
    std::fflush(stdout);
    return WaitUntil(seconds * 1000, [] {
               HandleMessages();
               return wallpaperBroadcasts > 0;
           })
               ? 0
               : 1;
}

int HoldOpen(const wchar_t* path, DWORD share, UINT seconds) {
    const orvane::UniqueFile file(
        CreateFileW(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 1;
    std::printf("held %lu\n", GetCurrentProcessId());
    std::fflush(stdout);
    Sleep(seconds * 1000);
    return 0;
}

struct Notice {
    const wchar_t* name;
    UINT message;
    WPARAM wParam;
};

// One notice of each of the two things a notice can ask of the runner, as
// Windows sends it. Which of the system's notices asks for which is checked
// where the notices are heard (SystemNoticesTest), not here.
constexpr Notice Notices[] = {
    {L"resume", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC},
    {L"timechange", WM_TIMECHANGE, 0},
};

void PrintAnnouncementsSince(ULONGLONG start) {
    const long long firstMs = firstBroadcastTick ? static_cast<long long>(firstBroadcastTick - start) : -1;
    std::printf("%d %lld\n", wallpaperBroadcasts, firstMs);
}

const Notice* NoticeNamed(const std::wstring& name) {
    for (const Notice& notice : Notices)
        if (name == notice.name) return &notice;
    return nullptr;
}

// Sends the notice from the listening window's thread, listens SECONDS and
// prints what was announced.
void SendAndListen(HWND window, const Notice& notice, UINT seconds) {
    const ULONGLONG start = timedFromTick = GetTickCount64();
    SendMessageTimeoutW(HWND_BROADCAST, notice.message, notice.wParam, 0, SMTO_ABORTIFHUNG, 5000, nullptr);
    Listen(window, seconds);
    PrintAnnouncementsSince(start);
}

int SendNotice(const std::wstring& name, UINT seconds) {
    const Notice* notice = NoticeNamed(name);
    if (!notice) return 2;
    HWND window = ListeningWindow();
    if (!window) return 1;
    SendAndListen(window, *notice, seconds);
    return 0;
}

int SendNoticeWhenUp(const std::wstring& name, UINT seconds) {
    const Notice* notice = NoticeNamed(name);
    if (!notice) return 2;
    HWND window = ListeningWindow();
    if (!window) return 1;
    // Announcements from now on are counted, the first after the notice timed.
    timedFromTick = ~0ULL;
    std::printf("listening\n");
    std::fflush(stdout);
    if (!WaitUntil(RunnerStartIdleMs, [] {
            HandleMessages();
            return FindWindowW(L"OrvaneRunnerNotices", nullptr) != nullptr;
        }))
        return 1;
    SendAndListen(window, *notice, seconds);
    return 0;
}

// Posts WM_QUIT to the thread of the runner's notices window, as any program
// may, and then a display change to the window, which its thread takes
// from the queue after the WM_QUIT.
int QuitNoticesThread(UINT seconds) {
    const HWND notices = FindWindowW(L"OrvaneRunnerNotices", nullptr);
    if (!notices) return 1;
    HWND window = ListeningWindow();
    if (!window) return 1;
    const ULONGLONG start = timedFromTick = GetTickCount64();
    if (!PostThreadMessageW(GetWindowThreadProcessId(notices, nullptr), WM_QUIT, 0, 0)) return 1;
    PostMessageW(notices, WM_DISPLAYCHANGE, 32,
                 MAKELPARAM(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)));
    Listen(window, seconds);
    PrintAnnouncementsSince(start);
    return 0;
}

// Sizes "WxH,WxH", changed to one after another.
int ChangeDisplayModes(const std::wstring& sizes, UINT seconds) {
    HWND window = ListeningWindow();
    if (!window) return 1;
    const ULONGLONG start = timedFromTick = GetTickCount64();
    for (const wchar_t* size = sizes.c_str(); *size;) {
        wchar_t* end = nullptr;
        DEVMODEW mode{};
        mode.dmSize = sizeof mode;
        mode.dmPelsWidth = std::wcstoul(size, &end, 10);
        if (*end != L'x') return 2;
        mode.dmPelsHeight = std::wcstoul(end + 1, &end, 10);
        mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
        const LONG result = ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr);
        if (result != DISP_CHANGE_SUCCESSFUL) {
            std::printf("failed %ld\n", result);
            return 1;
        }
        size = *end == L',' ? end + 1 : end;
    }
    Listen(window, seconds);
    PrintAnnouncementsSince(start);
    return 0;
}

bool Exists(const wchar_t* path) { return GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

struct RunnerWindowSearch {
    std::vector<DWORD> runners = ListedRunners();
    std::vector<HWND> windows;
};

BOOL CALLBACK AddRunnerWindow(HWND window, LPARAM search) {
    auto& into = *reinterpret_cast<RunnerWindowSearch*>(search);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Not the input method's window, which a thread has before its own.
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"IME") == 0) return TRUE;
    for (DWORD runner : into.runners)
        if (runner == process) into.windows.push_back(window);
    return TRUE;
}

std::vector<HWND> RunnerWindows() {
    RunnerWindowSearch search;
    EnumWindows(AddRunnerWindow, reinterpret_cast<LPARAM>(&search));
    return search.windows;
}

// A change notification of the folder of `path`, for names that come and go.
struct ChangeNotificationTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindCloseChangeNotification(h); }
};
orvane::Unique<ChangeNotificationTraits> NamesChangingBeside(const wchar_t* path) {
    std::wstring folder = path;
    folder.resize(folder.find_last_of(L'\\') + 1);
    return orvane::Unique<ChangeNotificationTraits>(
        FindFirstChangeNotificationW(folder.c_str(), FALSE, FILE_NOTIFY_CHANGE_FILE_NAME));
}

// Until `path` exists, woken by each name that comes or goes beside it: a
// write of the whole picture may be over in a few milliseconds, less than
// a look every 20 ms would see.
bool WaitUntilExists(const wchar_t* path, HANDLE namesChanging, DWORD idleMs) {
    for (Patience patience(idleMs);;) {
        if (Exists(path)) return true;
        const DWORD waited = WaitForSingleObject(namesChanging, 100);
        if (waited == WAIT_OBJECT_0) FindNextChangeNotification(namesChanging);
        else if (waited != WAIT_TIMEOUT || patience.Exhausted()) return false;
    }
}

// The runners' windows only: the desktop's own may be busy for seconds
// painting a new wallpaper, and a broadcast would wait for it.
// The runner's window, made on a thread of its own, comes as a rule before
// its first write (not always: a trial may then miss the write): looked up
// first, so that the logoff follows the file's appearance within a
// millisecond or two. Looking for the window after the file's appearance
// missed every write.
int LogoffWhen(const wchar_t* path) {
    const auto namesChanging = NamesChangingBeside(path);
    if (!namesChanging) return 1;
    std::printf("ready\n");
    std::fflush(stdout);
    std::vector<HWND> windows;
    if (!WaitUntil(RunnerStartIdleMs, [&windows] { return !(windows = RunnerWindows()).empty(); })) return 1;
    // A write missed while the windows were looked up: the logoff comes after it.
    WaitUntilExists(path, namesChanging.Get(), 5000);
    for (HWND window : windows)
        SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 5000, nullptr);
    const bool during = Exists(path);
    const ULONGLONG start = GetTickCount64();
    for (HWND window : windows)
        SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_NORMAL, 30000, nullptr);
    std::printf("%s %llu\n", during ? "during" : "after", GetTickCount64() - start);
    return 0;
}

}  // namespace

int main() {
    // The wide command line: paths may be in any script.
    int argc = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 2) return 2;
    const std::wstring command = argv[1];

    if (command == L"messageboxes") {
        std::size_t boxes = 0;
        for (DWORD runner : ListedRunners())
            boxes += MessageBoxesOf(runner).size();
        std::printf("%zu\n", boxes);
        return 0;
    }
    if (command == L"messagetext") {
        std::wstring text;
        for (DWORD runner : ListedRunners())
            for (HWND box : MessageBoxesOf(runner)) text = MessageBoxText(box);
        char utf8[4096] = {};
        WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8, sizeof utf8 - 1, nullptr, nullptr);
        std::printf("%s\n", utf8);
        return 0;
    }
    if (command == L"wallpaper") {
        wchar_t path[MAX_PATH + 1] = {};
        DWORD size = sizeof path - sizeof(wchar_t);
        RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"Wallpaper", RRF_RT_REG_SZ, nullptr, path, &size);
        char utf8[4 * MAX_PATH + 1] = {};
        WideCharToMultiByte(CP_UTF8, 0, path, -1, utf8, sizeof utf8, nullptr, nullptr);
        std::printf("%s\n", utf8);
        return 0;
    }
    if (command == L"broadcasts" && argc == 3)
        return CountWallpaperBroadcasts(static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)));
    if ((command == L"hold" || command == L"holdunshared") && argc == 4)
        return HoldOpen(argv[2], command == L"hold" ? FILE_SHARE_READ : 0,
                        static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10)));
    if (command == L"announcements" && argc == 3) {
        printEachBroadcast = true;
        return CountWallpaperBroadcasts(static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)));
    }
    if (command == L"firstannouncement" && argc == 3)
        return WaitForAnAnnouncement(static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)));
    if (command == L"noticewhenup" && argc == 4)
        return SendNoticeWhenUp(argv[2], static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10)));
    if (command == L"notice" && argc == 4)
        return SendNotice(argv[2], static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10)));
    if (command == L"quitnotices" && argc == 3)
        return QuitNoticesThread(static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10)));
    if (command == L"logoffwhen" && argc == 3) return LogoffWhen(argv[2]);
    if (command == L"displaymode" && argc == 4)
        return ChangeDisplayModes(argv[2], static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10)));
    if (command == L"setwallpaper" && argc == 3) {
        return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, argv[2], SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) ? 0 : 1;
    }
    if (command == L"shortpath" && argc == 3) {
        wchar_t brief[MAX_PATH] = {};
        if (!GetShortPathNameW(argv[2], brief, MAX_PATH)) return 1;
        std::wprintf(L"%ls\n", brief);
        return 0;
    }
    return 2;
}
