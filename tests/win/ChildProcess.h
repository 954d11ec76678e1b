#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <string>

#include "framework/Unique_win.h"
#include "tests/win/WaitUntil.h"

// A program that a test starts and owns: ended, if it still runs, when the
// test lets go of it, so that no process of one test outlives it.
class ChildProcess {
public:
    // Starts the program at `path` as the shell does: by its full path, quoted.
    explicit ChildProcess(const std::wstring& path, DWORD flags = 0,
                          const std::wstring& arguments = L"") {
        std::wstring commandLine = L'"' + path + L'"' + (arguments.empty() ? L"" : L" " + arguments);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION info{};
        if (!CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                            nullptr, nullptr, &startup, &info))
            return;
        process_.Reset(info.hProcess);
        thread_.Reset(info.hThread);
        id_ = info.dwProcessId;
    }
    ~ChildProcess() {
        // The handle of CreateProcess may end the child whatever the child
        // later denies to others.
        if (process_ && !Ends(0)) {
            TerminateProcess(process_.Get(), 1);
            Ends(5000);
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    explicit operator bool() const { return static_cast<bool>(process_); }
    DWORD Id() const { return id_; }
    HANDLE Process() const { return process_.Get(); }
    void Resume() const { ResumeThread(thread_.Get()); }

    // Whether it has ended, or ends within `withinMs`.
    bool Ends(DWORD withinMs) const { return WaitForSingleObject(process_.Get(), withinMs) == WAIT_OBJECT_0; }

    // Whether the process list names it within the patient bound for
    // `idleMs` (WaitUntil): Wine lists a new process by its file name only
    // once it has started up.
    bool Listed(DWORD idleMs) const {
        return WaitUntil(idleMs, [this] {
            const orvane::UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
            PROCESSENTRY32W entry{};
            entry.dwSize = sizeof entry;
            for (BOOL more = snapshot && Process32FirstW(snapshot.Get(), &entry); more;
                 more = Process32NextW(snapshot.Get(), &entry))
                if (entry.th32ProcessID == id_ && entry.szExeFile[0] != L'\0') return true;
            return false;
        });
    }

    DWORD ExitCode() const {
        DWORD code = 0;
        GetExitCodeProcess(process_.Get(), &code);
        return code;
    }

private:
    orvane::UniqueHandle process_;
    orvane::UniqueHandle thread_;
    DWORD id_ = 0;
};

// Puts this process into a job that ends every process it starts, and
// theirs, when this process ends however it ends: a program that a failed
// test left running would otherwise hold the test's output open. The job's
// handle is left for the system to close as the process ends, once its exit
// code is set: closed earlier, it would end this process too.
inline bool EndChildrenWithThisProcess() {
    orvane::UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!job ||
        !SetInformationJobObject(job.Get(), JobObjectExtendedLimitInformation, &limits, sizeof limits) ||
        !AssignProcessToJobObject(job.Get(), GetCurrentProcess()))
        return false;
    job.Release();
    return true;
}
