/*
 * Finds a process by walking a snapshot of those running, and ends the runner found that way.
 */
#include "runner/RunnerProcess_win.h"

#include <tlhelp32.h>

#include <cwchar>

#include "framework/Unique_win.h"
#include "runner/RunnerFileName.h"

namespace orvane {
namespace {

constexpr UINT EndedRunnerExitCode = 4;

}  // namespace

DWORD FindProcessByFileName(const wchar_t* name) {
    UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    // 0 stands for a failed snapshot as well as for no match, so EndRunner does nothing in both
    // cases.
    if (!snapshot) return 0;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the structure's size is set beforehand.
    entry.dwSize = sizeof entry;
    if (!Process32FirstW(snapshot.Get(), &entry)) return 0;
    do {
        if (std::wcscmp(entry.szExeFile, name) == 0) return entry.th32ProcessID;
    } while (Process32NextW(snapshot.Get(), &entry));
    return 0;
}

void EndRunner() {
    const DWORD runner = FindProcessByFileName(RunnerFileName);
    if (runner == 0) return;
    UniqueHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, runner));
    if (process) TerminateProcess(process.Get(), EndedRunnerExitCode);
}

}  // namespace orvane
