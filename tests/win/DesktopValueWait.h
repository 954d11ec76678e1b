#pragma once

#include <windows.h>

#include <string>

#include "framework/Unique_win.h"
#include "tests/support/Patience_win.h"
#include "tests/win/WallpaperState.h"

// Waits within `patience` for the value `name` under HKEY_CURRENT_USER\Control
// Panel\Desktop to read `expected`, woken by each change of the key: another
// process's wallpaper shows there, while this process's own
// SPI_GETDESKWALLPAPER may answer from its cache.
inline bool DesktopValueBecomes(const wchar_t* name, const std::wstring& expected, Patience patience) {
    orvane::UniqueRegKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_NOTIFY, key.Receive()) !=
        ERROR_SUCCESS)
        return DesktopValue(name) == expected;
    const orvane::UniqueHandle changed(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    for (;;) {
        // Asked for before the value is read, so that no change between the
        // read and the wait goes unseen.
        if (RegNotifyChangeKeyValue(key.Get(), FALSE, REG_NOTIFY_CHANGE_LAST_SET, changed.Get(), TRUE) !=
            ERROR_SUCCESS)
            return DesktopValue(name) == expected;
        if (DesktopValue(name) == expected) return true;
        DWORD waited;
        while ((waited = WaitForSingleObject(changed.Get(), 100)) == WAIT_TIMEOUT)
            if (patience.Exhausted()) return false;
        if (waited != WAIT_OBJECT_0) return false;
    }
}
