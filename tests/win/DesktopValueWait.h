#pragma once

#include <windows.h>

#include <string>

#include "framework/Unique_win.h"
#include "tests/win/WallpaperState.h"

// Waits up to `withinMs` for the value `name` under HKEY_CURRENT_USER\Control
// Panel\Desktop to read `expected`, woken by each change of the key: another
// process's wallpaper shows there, while this process's own
// SPI_GETDESKWALLPAPER may answer from its cache.
inline bool DesktopValueBecomes(const wchar_t* name, const std::wstring& expected, DWORD withinMs) {
    orvane::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_NOTIFY, key.Receive()) !=
        ERROR_SUCCESS)
        return DesktopValue(name) == expected;
    const orvane::UniqueHandle changed(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const DWORD start = GetTickCount();
    for (;;) {
        // Asked for before the value is read, so that no change between the
        // read and the wait goes unseen.
        const bool notified = RegNotifyChangeKeyValue(key.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET,
                                                      changed.Get(), TRUE) == ERROR_SUCCESS;
        if (DesktopValue(name) == expected) return true;
        const DWORD waited = GetTickCount() - start;
        if (!notified || waited >= withinMs) return false;
        WaitForSingleObject(changed.Get(), withinMs - waited);
    }
}
