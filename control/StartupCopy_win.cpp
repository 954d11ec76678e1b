#include "control/StartupCopy_win.h"

#include <windows.h>
#include <shlobj.h>

#include <string>
#include <vector>

#include "control/FileRefusal.h"
#include "control/StartupApproval.h"
#include "framework/Shell_win.h"
#include "framework/Unique_win.h"
#include "framework/WinApp_win.h"
#include "session/RunnerRole.h"

namespace orvane {

std::wstring StartupFolder() {
    wchar_t folder[MAX_PATH] = {};
    if (!SpecialFolderPath(CSIDL_STARTUP, folder)) return {};
    return folder;
}

namespace {

// The runner copy's full path in the current user's Startup folder; empty
// when the folder is not known.
std::wstring StartupCopyPath() {
    const std::wstring folder = StartupFolder();
    return folder.empty() ? folder : folder + L'\\' + RunnerFileName;
}

// Where the shell keeps, by file name, whether the user let a program of
// the Startup folder start at logon (Task Manager's Startup page), a binary
// value (ApprovalTurnsOff). No value: never turned off.
constexpr wchar_t StartupApprovedKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";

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
        if (ClassifyFileError(error) != FileRefusal::Locked || GetTickCount() - start >= RetryForMs) {
            SetLastError(error);
            return false;
        }
        Sleep(RetryEveryMs);
    }
}

// A program downloaded by a browser carries the zone it came from in a
// stream of its own, and CopyFileW copies the streams too: at logon the
// shell would ask "Do you want to run this file?" before it starts the
// copy, and the grid would not come back by itself. The user chose to run
// the original already. A copy without the stream, or on a volume without
// streams, has nothing to remove; a copy just written may be locked for a
// moment (a scanner looking at it). True when no mark is left.
bool RemoveZoneMark(const std::wstring& copy) {
    const std::wstring mark = copy + L":Zone.Identifier";
    return RetriedWhileLocked([&] {
        return DeleteFileW(mark.c_str()) || JudgeZoneMarkDeletion(GetLastError()) == ZoneMarkDeletion::Gone;
    });
}

}  // namespace

CopyInstall InstallRunnerCopy() {
    const std::wstring copy = StartupCopyPath();
    if (copy.empty()) return CopyInstall::Failed;
    const std::wstring self = GetExecutablePath();
    if (self.empty()) return CopyInstall::Failed;
    if (!RetriedWhileLocked([&] { return CopyFileW(self.c_str(), copy.c_str(), FALSE) != FALSE; }))
        return CopyInstall::Failed;
    return RemoveZoneMark(copy) ? CopyInstall::Installed : CopyInstall::ZoneMarkKept;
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

bool RunnerCopyIsTurnedOff() {
    DWORD size = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, StartupApprovedKey, RunnerFileName, RRF_RT_REG_BINARY, nullptr, nullptr,
                     &size) != ERROR_SUCCESS)
        return false;
    std::vector<BYTE> value(size);
    if (size > 0 && RegGetValueW(HKEY_CURRENT_USER, StartupApprovedKey, RunnerFileName, RRF_RT_REG_BINARY, nullptr,
                                 value.data(), &size) != ERROR_SUCCESS)
        return false;
    return ApprovalTurnsOff(value.data(), size);
}

bool RemoveRunnerCopy() {
    const std::wstring copy = StartupCopyPath();
    if (copy.empty()) return false;
    if (RetriedWhileLocked([&] { return DeleteFileW(copy.c_str()) != FALSE; })) return true;
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace orvane
