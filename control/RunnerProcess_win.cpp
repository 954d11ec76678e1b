#include "control/RunnerProcess_win.h"

#include <tlhelp32.h>

#include <cwchar>

#include "control/UnreadSession.h"
#include "framework/Unique_win.h"
#include "session/RunnerRole.h"

namespace orvane {
namespace {

constexpr UINT EndedRunnerExitCode = 4;
// How long ended runners may take to be gone.
constexpr DWORD EndWaitMs = 5000;

}  // namespace

std::optional<std::vector<DWORD>> FindRunners() {
    UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return std::nullopt;
    DWORD ownSession = 0;
    if (!ProcessIdToSessionId(GetCurrentProcessId(), &ownSession)) return std::nullopt;
    std::vector<DWORD> found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry)) {
        if (std::wcscmp(entry.szExeFile, RunnerFileName) != 0) continue;
        DWORD session = 0;
        if (ProcessIdToSessionId(entry.th32ProcessID, &session)) {
            if (session == ownSession) found.push_back(entry.th32ProcessID);
            continue;
        }
        // Another account's runner (fast user switching, another account's
        // credentials) is no runner of this user, and one that ended since
        // the snapshot is none; of any other, whether it is this session's
        // is not known.
        if (JudgeUnreadSession(GetLastError()) == UnreadSession::Unknown) return std::nullopt;
    }
    return found;
}

RunnersEnd EndRunners() {
    const std::optional<std::vector<DWORD>> runners = FindRunners();
    if (!runners) return RunnersEnd::CouldNotLook;
    bool allOpened = true;
    std::vector<UniqueHandle> ending;
    for (DWORD id : *runners) {
        UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id));
        if (!process) {
            // A runner that ended since the snapshot has no identifier left.
            allOpened = allOpened && GetLastError() == ERROR_INVALID_PARAMETER;
            continue;
        }
        // This also fails for a process already on its way out: the wait
        // below tells whether it is gone.
        TerminateProcess(process.Get(), EndedRunnerExitCode);
        ending.push_back(std::move(process));
    }
    const DWORD start = GetTickCount();
    for (const UniqueHandle& process : ending) {
        const DWORD waited = GetTickCount() - start;
        const DWORD left = waited < EndWaitMs ? EndWaitMs - waited : 0;
        if (WaitForSingleObject(process.Get(), left) != WAIT_OBJECT_0) return RunnersEnd::NotEnded;
    }
    return allOpened ? RunnersEnd::NoneLeft : RunnersEnd::NotEnded;
}

}  // namespace orvane
