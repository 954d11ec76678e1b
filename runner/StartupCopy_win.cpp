#include "runner/StartupCopy_win.h"

#include <windows.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <string>

#include "app/BirthDate.h"
#include "framework/Unique_win.h"
#include "framework/WinApp_win.h"

namespace orvane {
namespace {

// The runner copy's full path in the current user's Startup folder.
bool StartupCopyPath(char (&path)[MAX_PATH]) {
    char folder[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathA(nullptr, folder, CSIDL_STARTUP, FALSE)) return false;
    return PathCombineA(path, folder, RunnerFileName) != nullptr;
}

// Starts the program at `path` by that path alone. The Startup folder's
// path has spaces, and a bare command line with spaces would let a program
// planted at a prefix of it ("...\Start.exe") run instead.
bool StartProgram(const char* path) {
    std::string commandLine = std::string("\"") + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION started{};
    if (!CreateProcessA(path, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started))
        return false;
    // Nothing waits for the runner: both handles are closed at once.
    UniqueHandle process(started.hProcess);
    UniqueHandle thread(started.hThread);
    return true;
}

}  // namespace

bool InstallAndLaunchRunner() {
    char copy[MAX_PATH] = {};
    if (!StartupCopyPath(copy)) return false;
    char self[MAX_PATH] = {};
    if (!GetExecutablePath(self)) return false;
    if (!CopyFileA(self, copy, FALSE)) return false;
    return StartProgram(copy);
}

bool RemoveRunnerCopy() {
    char copy[MAX_PATH] = {};
    if (!StartupCopyPath(copy)) return false;
    return DeleteFileA(copy) != FALSE;
}

}  // namespace orvane
