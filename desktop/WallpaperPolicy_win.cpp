#include "desktop/WallpaperPolicy_win.h"

#include <windows.h>

#include "desktop/WallpaperPolicy.h"
#include "framework/Unique_win.h"

namespace orvane {
namespace {

// The policies' own keys, which group policy writes. Read in the system's
// own (64-bit) view of the machine's keys, where a 32-bit program would
// otherwise be shown another.
constexpr wchar_t SystemPolicies[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
constexpr wchar_t RemoteDesktopPolicies[] = L"Software\\Policies\\Microsoft\\Windows NT\\Terminal Services";

UniqueRegKey OpenPolicies(HKEY root, const wchar_t* path) {
    UniqueRegKey key;
    if (RegOpenKeyExW(root, path, 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.Receive()) != ERROR_SUCCESS)
        return UniqueRegKey();
    return key;
}

// The Desktop Wallpaper policy names a wallpaper: a text of at least one
// character.
bool UserPolicyNamesWallpaper() {
    const UniqueRegKey key = OpenPolicies(HKEY_CURRENT_USER, SystemPolicies);
    wchar_t name[2] = {};
    DWORD size = sizeof name;
    if (!key) return false;
    const LSTATUS read = RegGetValueW(key.Get(), nullptr, L"Wallpaper", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ |
                                      RRF_NOEXPAND, nullptr, name, &size);
    return read == ERROR_MORE_DATA || (read == ERROR_SUCCESS && name[0] != L'\0');
}

// A policy of the DWORD kind that is set (not 0).
bool PolicySet(HKEY root, const wchar_t* path, const wchar_t* name) {
    const UniqueRegKey key = OpenPolicies(root, path);
    DWORD value = 0;
    DWORD size = sizeof value;
    return key && RegGetValueW(key.Get(), nullptr, name, RRF_RT_REG_DWORD, nullptr, &value, &size) == ERROR_SUCCESS &&
           value != 0;
}

}  // namespace

bool WallpaperIsSetByPolicy() {
    WallpaperPolicies policies;
    policies.userPolicyNamesWallpaper = UserPolicyNamesWallpaper();
    policies.remoteSession = GetSystemMetrics(SM_REMOTESESSION) != 0;
    policies.remoteDesktopRemovesWallpaper =
        policies.remoteSession && PolicySet(HKEY_LOCAL_MACHINE, RemoteDesktopPolicies, L"fNoRemoteDesktopWallpaper");
    return PoliciesKeepWallpaper(policies);
}

}  // namespace orvane
