#include "desktop/Wallpaper_win.h"

#include <windows.h>

#include <optional>
#include <string>

#include "desktop/MonitorWallpapers_win.h"
#include "desktop/WallpaperPolicy_win.h"
#include "framework/PathName.h"
#include "framework/Unique_win.h"

namespace orvane {
namespace {

constexpr wchar_t DesktopKey[] = L"Control Panel\\Desktop";
constexpr wchar_t StretchedStyle[] = L"2";
constexpr wchar_t Untiled[] = L"0";

bool SetStringValue(HKEY key, const wchar_t* name, const wchar_t* text) {
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>((lstrlenW(text) + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// Whether both style values were written: where the desktop's settings are
// locked, opening the key or writing a value is refused.
bool SetStretchedStyle() {
    UniqueRegKey desktop;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, DesktopKey, 0, KEY_SET_VALUE, desktop.Receive()) != ERROR_SUCCESS)
        return false;
    const bool stretched = SetStringValue(desktop.Get(), L"WallpaperStyle", StretchedStyle);
    const bool untiled = SetStringValue(desktop.Get(), L"TileWallpaper", Untiled);
    return stretched && untiled;
}

std::wstring DesktopValue(const wchar_t* name) {
    wchar_t data[MAX_PATH + 1] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, DesktopKey, name, RRF_RT_REG_SZ, nullptr, data, &size) !=
        ERROR_SUCCESS)
        return {};
    return data;
}

// A path as Windows resolves it: the long form of every part of a file that
// exists ("ADMINI~1" is "Administrator"), the text as it is otherwise.
std::wstring Resolved(const std::wstring& path) {
    wchar_t resolved[MAX_PATH + 1] = {};
    const DWORD length = GetLongPathNameW(path.c_str(), resolved, MAX_PATH + 1);
    return length > 0 && length <= MAX_PATH ? std::wstring(resolved, length) : path;
}

// `path` without the "\\?\" that lets the file calls take it past
// MAX_PATH: the form the desktop and the profile keep.
std::wstring WithoutLongPrefix(const std::wstring& path) {
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0) return path.substr(4);
    return path;
}

}  // namespace

bool SamePath(const std::wstring& a, const std::wstring& b) {
    const std::wstring one = Resolved(a), other = Resolved(b);
    return CompareStringOrdinal(one.c_str(), static_cast<int>(one.size()), other.c_str(),
                                static_cast<int>(other.size()), TRUE) == CSTR_EQUAL;
}

std::optional<std::wstring> DesktopPath(const FilePath& path) {
    const std::wstring plain = WithoutLongPrefix(path);
    if (plain.size() < MAX_PATH) return plain;
    const std::wstring name = FileNameOf(path);
    const std::wstring folder = path.substr(0, path.size() - name.size());
    const DWORD needed = GetShortPathNameW(folder.c_str(), nullptr, 0);
    if (needed == 0) return std::nullopt;
    std::wstring brief(needed, L'\0');
    const DWORD length = GetShortPathNameW(folder.c_str(), brief.data(), needed);
    if (length == 0 || length >= needed) return std::nullopt;
    brief.resize(length);
    const std::wstring desktop = WithoutLongPrefix(brief) + name;
    if (desktop.size() >= MAX_PATH) return std::nullopt;
    return desktop;
}

WallpaperApply ApplyWallpaper(const FilePath& path) {
    const std::optional<std::wstring> desktop = DesktopPath(path);
    if (!desktop) return WallpaperApply::PathTooLong;
    const bool styled = SetStretchedStyle();
    if (!SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(desktop->c_str()),
                               SPIF_UPDATEINIFILE | SPIF_SENDCHANGE))
        return WallpaperApply::Refused;
    if (!styled) return WallpaperApply::StyleRefused;
    // Under a wallpaper policy every write succeeds and the desktop still
    // shows the administrator's picture.
    return WallpaperIsSetByPolicy() ? WallpaperApply::KeptByPolicy : WallpaperApply::Applied;
}

// The process's own SPI_GETDESKWALLPAPER may answer from a cache after
// another process set a wallpaper, while the profile's "Wallpaper" value
// shows the change at once: both must name the picture.
bool WallpaperIs(const FilePath& path) {
    const std::optional<std::wstring> desktop = DesktopPath(path);
    wchar_t shown[MAX_PATH + 1] = {};
    if (!desktop || !SystemParametersInfoW(SPI_GETDESKWALLPAPER, MAX_PATH, shown, 0)) return false;
    return SamePath(shown, *desktop) && SamePath(DesktopValue(L"Wallpaper"), *desktop) &&
           DesktopValue(L"WallpaperStyle") == StretchedStyle &&
           DesktopValue(L"TileWallpaper") == Untiled;
}

void ClearWallpaper() {
    if (GetSystemMetrics(SM_CMONITORS) >= 2) MonitorWallpapers().ClearAll();
    SystemParametersInfoW(SPI_SETDESKWALLPAPER, 0, const_cast<wchar_t*>(L""), SPIF_UPDATEINIFILE);
}

}  // namespace orvane
