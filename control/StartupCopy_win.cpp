#include "control/StartupCopy_win.h"

#include <windows.h>
#include <shlobj.h>

#include <string>

#include "framework/Shell_win.h"
#include "framework/Unique_win.h"
#include "framework/WinApp_win.h"
#include "session/RunnerRole.h"

namespace orvane {
namespace {

// The runner copy's full path in the current user's Startup folder; empty
// when the folder is not known.
std::wstring StartupCopyPath() {
    wchar_t folder[MAX_PATH] = {};
    if (!SpecialFolderPath(CSIDL_STARTUP, folder)) return {};
    return std::wstring(folder) + L'\\' + RunnerFileName;
}

// Starts the program at `path` by that path alone. The Startup folder's
// path has spaces, and a bare command line with spaces would let a program
// planted at a prefix of it ("...\Start.exe") run instead.
bool StartProgram(const std::wstring& path) {
    std::wstring commandLine = L'"' + path + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started))
        return false;
    // Nothing waits for the runner: both handles are closed at once.
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    return true;
}

// A runner just ended can keep its file locked for a moment (its teardown,
// a virus scanner looking at it): an operation refused for a sharing or
// access error is tried again for up to two seconds before it counts as
// failed. `operation` sets the last error when it fails.
template <class Operation>
bool RetriedWhileLocked(Operation operation) {
    constexpr DWORD RetryForMs = 2000;
    constexpr DWORD RetryEveryMs = 100;
    const DWORD start = GetTickCount();
    for (;;) {
        if (operation()) return true;
        const DWORD error = GetLastError();
        const bool locked = error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
                            error == ERROR_LOCK_VIOLATION;
        if (!locked || GetTickCount() - start >= RetryForMs) {
            SetLastError(error);
            return false;
        }
        Sleep(RetryEveryMs);
    }
}

}  // namespace

bool InstallRunnerCopy() {
    const std::wstring copy = StartupCopyPath();
    if (copy.empty()) return false;
    const std::wstring self = GetExecutablePath();
    if (self.empty()) return false;
    return RetriedWhileLocked([&] { return CopyFileW(self.c_str(), copy.c_str(), FALSE) != FALSE; });
}

bool RunnerCopyIsHeldUnshared() {
    const std::wstring copy = StartupCopyPath();
    if (copy.empty()) return false;
    // Reading, sharing everything: only a holder that shares no reading
    // refuses it, whereas the image of a runner running refuses only writing.
    return !RetriedWhileLocked([&] {
        const UniqueFile file(CreateFileW(copy.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                          OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        return file || GetLastError() != ERROR_SHARING_VIOLATION;
    });
}

bool LaunchRunnerCopy() {
    const std::wstring copy = StartupCopyPath();
    return !copy.empty() && StartProgram(copy);
}

bool RemoveRunnerCopy() {
    const std::wstring copy = StartupCopyPath();
    if (copy.empty()) return false;
    if (RetriedWhileLocked([&] { return DeleteFileW(copy.c_str()) != FALSE; })) return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace orvane
