#pragma once

#include <windows.h>

#include <string>

#include "tests/win/RegistryValueGuard.h"

inline std::wstring CurrentWallpaper() {
    wchar_t path[MAX_PATH + 1] = {};
    SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
    return path;
}

inline void SetWallpaper(const std::wstring& path) {
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(path.c_str()), SPIF_UPDATEINIFILE);
}

// A value under HKEY_CURRENT_USER\Control Panel\Desktop, or "(absent)".
inline std::wstring DesktopValue(const wchar_t* name) {
    wchar_t data[MAX_PATH + 1] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name, RRF_RT_REG_SZ, nullptr, data,
                     &size) != ERROR_SUCCESS)
        return L"(absent)";
    return data;
}

inline void SetDesktopValue(const wchar_t* name, const wchar_t* text) {
    RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name, REG_SZ, text,
                    static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(wchar_t)));
}

// Puts the wallpaper and its style values back as they were before a test.
class WallpaperGuard {
public:
    WallpaperGuard() : wallpaper_(CurrentWallpaper()) {}
    ~WallpaperGuard() { SetWallpaper(wallpaper_); }
    WallpaperGuard(const WallpaperGuard&) = delete;
    WallpaperGuard& operator=(const WallpaperGuard&) = delete;

private:
    std::wstring wallpaper_;
    RegistryValueGuard style_{"Control Panel\\Desktop", "WallpaperStyle"};
    RegistryValueGuard tile_{"Control Panel\\Desktop", "TileWallpaper"};
};
