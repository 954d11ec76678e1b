// runner_probe COMMAND [ARG]: looks at the runner from another process, and
// changes what it must notice, for the end-to-end tests.
//   messageboxes         how many message boxes the session's runners show
//   messagetext          the text of a runner's message box, read as UTF-16,
//                        in UTF-8 (empty when none is shown)
//   wallpaper            the profile's wallpaper value, in UTF-8 (any script)
//   setwallpaper PATH    makes PATH the wallpaper, as another program would
//   broadcasts SECONDS   prints "listening" once its window can hear them,
//                        then after SECONDS how many wallpaper changes were
//                        announced to every window (WM_SETTINGCHANGE)
//   hold PATH SECONDS    opens PATH letting others read and run it but not
//                        write it, as a scanner or a backup does, prints
//                        "held" and its process identifier, and keeps it open
//                        SECONDS, or until it is ended
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "control/RunnerProcess_win.h"
#include "framework/Unique_win.h"
#include "tests/win/MessageBoxes.h"

namespace {

int wallpaperBroadcasts = 0;

LRESULT CALLBACK CountBroadcasts(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTINGCHANGE && wParam == SPI_SETDESKWALLPAPER) ++wallpaperBroadcasts;
    return DefWindowProcW(window, message, wParam, lParam);
}

// A hidden top-level window: broadcasts reach every top-level window.
int CountWallpaperBroadcasts(UINT seconds) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = CountBroadcasts;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"OrvaneBroadcastCounter";
    if (!RegisterClassW(&windowClass)) return 1;
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_OVERLAPPED, 0, 0, 0, 0,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window) return 1;
    std::printf("listening\n");
    std::fflush(stdout);
    SetTimer(window, 1, seconds * 1000, nullptr);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != WM_TIMER)
        DispatchMessageW(&message);
    DestroyWindow(window);
    std::printf("%d\n", wallpaperBroadcasts);
    return 0;
}

int HoldOpen(const wchar_t* path, UINT seconds) {
    const orvane::UniqueFile file(
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 1;
    std::printf("held %lu\n", GetCurrentProcessId());
    std::fflush(stdout);
    Sleep(seconds * 1000);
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
        for (DWORD runner : orvane::FindRunners())
            boxes += MessageBoxesOf(runner).size();
        std::printf("%zu\n", boxes);
        return 0;
    }
    if (command == L"messagetext") {
        std::wstring text;
        for (DWORD runner : orvane::FindRunners())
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
    if (command == L"hold" && argc == 4)
        return HoldOpen(argv[2], static_cast<UINT>(std::wcstoul(argv[3], nullptr, 10)));
    if (command == L"setwallpaper" && argc == 3) {
        return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, argv[2], SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) ? 0 : 1;
    }
    return 2;
}
