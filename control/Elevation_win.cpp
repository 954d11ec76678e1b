#include "control/Elevation_win.h"

#include <windows.h>

#include <vector>

#include "framework/Unique_win.h"

namespace orvane {
namespace {

UniqueHandle QueryToken(HANDLE process) {
    HANDLE opened = nullptr;
    return OpenProcessToken(process, TOKEN_QUERY, &opened) ? UniqueHandle(opened) : UniqueHandle();
}

bool TokenIsElevated(HANDLE token) {
    TOKEN_ELEVATION elevation{};
    DWORD size = 0;
    return GetTokenInformation(token, TokenElevation, &elevation, sizeof elevation, &size) &&
           elevation.TokenIsElevated != 0;
}

// The token's user, as a TOKEN_USER in a buffer of its own; empty when unknown.
std::vector<BYTE> TokenUserOf(HANDLE token) {
    DWORD size = 0;
    // With no buffer this call fails but reports the size needed; a size still zero means unknown.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> user(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, user.data(), size, &size)) return {};
    return user;
}

// The SID lies inside the buffer, so the pointer holds only while `user` lives unchanged.
PSID SidOf(std::vector<BYTE>& user) { return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid; }

}  // namespace

bool ProcessIsElevated() {
    const UniqueHandle token = QueryToken(GetCurrentProcess());
    return token && TokenIsElevated(token.Get());
}

DesktopShell SeeDesktopShell() {
    HWND window = GetShellWindow();
    ShellWindowKind kind = ShellWindowKind::ShellWindow;
    if (!window) {
        window = GetDesktopWindow();
        kind = window ? ShellWindowKind::DesktopWindow : ShellWindowKind::None;
    }
    DWORD ownerId = 0;
    if (!window || !GetWindowThreadProcessId(window, &ownerId)) return DesktopShell::Unknown;
    const UniqueHandle owner(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, ownerId));
    const UniqueHandle ownerToken = owner ? QueryToken(owner.Get()) : UniqueHandle();
    const UniqueHandle ownToken = QueryToken(GetCurrentProcess());
    if (!ownerToken || !ownToken) return DesktopShell::Unknown;
    std::vector<BYTE> ownerUser = TokenUserOf(ownerToken.Get()), ownUser = TokenUserOf(ownToken.Get());
    if (ownerUser.empty() || ownUser.empty()) return DesktopShell::Unknown;
    return ClassifyDesktopShell(kind, EqualSid(SidOf(ownerUser), SidOf(ownUser)) != FALSE,
                                TokenIsElevated(ownerToken.Get()));
}

RunnerLaunch HowToLaunchRunner() { return ChooseRunnerLaunch(ProcessIsElevated(), SeeDesktopShell()); }

}  // namespace orvane
