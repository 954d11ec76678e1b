#include "desktop/Wallpaper_win.h"

#include <windows.h>
#include <shlwapi.h>

#include "framework/Afx_win.h"
#include "framework/Unique_win.h"

namespace orvane {
namespace {

void SetStringValue(HKEY key, const char* name, const char* text) {
    RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>(lstrlenA(text) + 1));
}

}  // namespace

void ApplyWallpaper(const char* path) {
    if (!PathFileExistsA(path)) {
        AfxMessageBox("图片文件不存在", MB_OK);
        return;
    }
    UniqueRegKey desktop;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_WRITE,
                      desktop.Receive()) == ERROR_SUCCESS) {
        SetStringValue(desktop.Get(), "WallpaperStyle", "2");  // stretched
        SetStringValue(desktop.Get(), "TileWallpaper", "0");
    }
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(path),
                          SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
}

void ClearWallpaper() {
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE);
}

}  // namespace orvane
