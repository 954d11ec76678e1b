#pragma once

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "tests/win/RegistryValueGuard.h"

// What the queries below answer when they fail: no test expects it. Their
// buffers are filled with a poison character first, so that a query that
// reports success but writes nothing shows too.
inline constexpr wchar_t QueryFailed[] = L"(query failed)";
inline constexpr wchar_t Poison = L'\xFFFD';

inline std::wstring CurrentWallpaper() {
    wchar_t path[MAX_PATH + 1];
    std::fill(std::begin(path), std::end(path), Poison);
    path[MAX_PATH] = 0;
    if (!SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0)) return QueryFailed;
    return path;
}

inline bool SetWallpaper(const std::wstring& path) {
    return SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(path.c_str()),
                                 SPIF_UPDATEINIFILE) != 0;
}

// A value under HKEY_CURRENT_USER\Control Panel\Desktop, or "(absent)".
inline std::wstring DesktopValue(const wchar_t* name) {
    wchar_t data[MAX_PATH + 1];
    std::fill(std::begin(data), std::end(data), Poison);
    DWORD size = sizeof data - sizeof(wchar_t);
    const LSTATUS status =
        RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name, RRF_RT_REG_SZ, nullptr, data, &size);
    if (status == ERROR_FILE_NOT_FOUND) return L"(absent)";
    if (status != ERROR_SUCCESS) return QueryFailed;
    return data;
}

inline bool SetDesktopValue(const wchar_t* name, const wchar_t* text) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", name, REG_SZ, text,
                           static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Puts the wallpaper and its style values back as they were before a test.
class WallpaperGuard {
public:
    WallpaperGuard() : wallpaper_(CurrentWallpaper()) {}
    ~WallpaperGuard() {
        if (wallpaper_ != QueryFailed) SetWallpaper(wallpaper_);
    }
    WallpaperGuard(const WallpaperGuard&) = delete;
    WallpaperGuard& operator=(const WallpaperGuard&) = delete;

private:
    std::wstring wallpaper_;
    RegistryValueGuard style_{"Control Panel\\Desktop", "WallpaperStyle"};
    RegistryValueGuard tile_{"Control Panel\\Desktop", "TileWallpaper"};
};
