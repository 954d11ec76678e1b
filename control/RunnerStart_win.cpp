#include "control/RunnerStart_win.h"

#include <optional>
#include <string>
#include <vector>

#include "control/DesktopShellLaunch_win.h"
#include "control/RunnerProcess_win.h"
#include "control/StartupCopy_win.h"
#include "session/RunnerRole.h"

namespace orvane {
namespace {

// How long a runner that the desktop's shell was asked to start may take to
// be listed: the shell only says that it took the request.
constexpr DWORD ShellStartSeenMs = 10000;
constexpr DWORD LookEveryMs = 100;

// Starts the program at `path` by that path alone, in the folder `folder`,
// which it keeps as its current folder until it ends. The Startup folder's
// path has spaces, and a bare command line with spaces would let a program
// planted at a prefix of it ("...\Start.exe") run instead.
UniqueHandle StartProgram(const std::wstring& path, const std::wstring& folder) {
    std::wstring commandLine = L'"' + path + L'"';
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOW;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder.c_str(), &startup, &started))
        return UniqueHandle();
    const UniqueHandle thread(started.hThread);
    return UniqueHandle(started.hProcess);
}

// The runner that the desktop's shell started, once it is listed. The
// runners of this session were ended before it, in this Start's turn.
UniqueHandle SeeStartedRunner() {
    const DWORD began = GetTickCount();
    for (;;) {
        const std::optional<std::vector<DWORD>> runners = FindRunners();
        if (runners && !runners->empty()) {
            UniqueHandle runner(
                OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, runners->front()));
            if (runner) return runner;
        }
        if (GetTickCount() - began >= ShellStartSeenMs) return UniqueHandle();
        Sleep(LookEveryMs);
    }
}

}  // namespace

// The runner runs until logoff: started in the Startup folder, it holds no
// folder that the user may want to delete or a stick to eject (the one
// the dialog was started from).
UniqueHandle LaunchRunnerCopy(RunnerLaunch launch) {
    const std::wstring folder = StartupFolder();
    if (folder.empty()) return UniqueHandle();
    const std::wstring copy = folder + L'\\' + RunnerFileName;
    switch (launch) {
    case RunnerLaunch::Directly: return StartProgram(copy, folder);
    case RunnerLaunch::ThroughDesktopShell:
        return StartThroughDesktopShell(copy, folder) ? SeeStartedRunner() : UniqueHandle();
    case RunnerLaunch::AnotherAccount:
    case RunnerLaunch::NoDesktopShell: break;
    }
    return UniqueHandle();
}

}  // namespace orvane
