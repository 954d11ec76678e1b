#pragma once

#include <windows.h>

#include <string>

#include "tests/win/RegistryValueGuard.h"

inline std::string CurrentWallpaper() {
    char path[MAX_PATH] = {};
    SystemParametersInfoA(SPI_GETDESKWALLPAPER, MAX_PATH, path, 0);
    return path;
}

inline std::string DesktopValue(const char* name) {
    char data[64] = {};
    DWORD size = sizeof data;
    if (RegGetValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", name, RRF_RT_REG_SZ, nullptr,
                     data, &size) != ERROR_SUCCESS)
        return "(absent)";
    return data;
}

// Puts the wallpaper and its style values back as they were before a test.
class WallpaperGuard {
public:
    WallpaperGuard() : wallpaper_(CurrentWallpaper()) {}
    ~WallpaperGuard() {
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(wallpaper_.c_str()),
                              SPIF_UPDATEINIFILE);
    }
    WallpaperGuard(const WallpaperGuard&) = delete;
    WallpaperGuard& operator=(const WallpaperGuard&) = delete;

private:
    std::string wallpaper_;
    RegistryValueGuard style_{"Control Panel\\Desktop", "WallpaperStyle"};
    RegistryValueGuard tile_{"Control Panel\\Desktop", "TileWallpaper"};
};
