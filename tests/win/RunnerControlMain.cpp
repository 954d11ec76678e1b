// The runner-control tests install *this* executable into the Startup folder
// when they test a successful install, so that a copy named "vornrun.exe"
// (in any case) is a stand-in process instead of running the tests again:
// it records its current folder in a file beside it; named exactly so, it
// then runs the product's runner loop, as the real runner does, so that a
// Start sees its picture drawn; named in another case it waits and ends.
// Given "--unendable DENIED RELEASE", it denies everyone the right to end
// it, and given "--unopenable DENIED RELEASE" every right to open it (as
// another account's process is to this user), sets the event named DENIED
// and ends once the event named RELEASE is set. Whatever the tests start
// ends with them.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "cycle/RunnerLoop_win.h"
#include "framework/Unique_win.h"
#include "session/RunnerRole.h"
#include "tests/win/ChildProcess.h"

namespace {

// How long a stand-in waits at most: longer than any test that needs it.
constexpr DWORD StandInLifetimeMs = 60 * 1000;

// PROCESS_TERMINATE denied, all else allowed.
constexpr wchar_t UnendableAccess[] = L"D:(D;;0x0001;;;WD)(A;;GA;;;WD)";
// An empty DACL: no right to open this process is granted to anyone.
constexpr wchar_t UnopenableAccess[] = L"D:";

void SetThisProcessAccess(const wchar_t* access) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(access, SDDL_REVISION_1, &descriptor, nullptr))
        return;
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
    SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                    nullptr, acl, nullptr);
    LocalFree(descriptor);
}

int RunDenied(const wchar_t* access, const char* deniedEvent, const char* releaseEvent) {
    SetThisProcessAccess(access);
    const orvane::UniqueHandle denied(OpenEventA(EVENT_MODIFY_STATE, FALSE, deniedEvent));
    const orvane::UniqueHandle release(OpenEventA(SYNCHRONIZE, FALSE, releaseEvent));
    SetEvent(denied.Get());
    WaitForSingleObject(release.Get(), StandInLifetimeMs);
    return 0;
}

// Writes this process's current folder, as UTF-16, into the file beside it
// named as it is with ".folder" added: where a runner started works. Its
// starter may be another process (the desktop's shell), whose environment
// it has.
void RecordCurrentFolder(const wchar_t* self) {
    wchar_t folder[MAX_PATH] = {};
    const DWORD folderLength = GetCurrentDirectoryW(MAX_PATH, folder);
    const std::wstring record = std::wstring(self) + L".folder", staged = record + L".part";
    {
        const orvane::UniqueFile file(
            CreateFileW(staged.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
        DWORD written = 0;
        WriteFile(file.Get(), folder, folderLength * sizeof(wchar_t), &written, nullptr);
    }
    MoveFileExW(staged.c_str(), record.c_str(), MOVEFILE_REPLACE_EXISTING);
}

}  // namespace

int main(int argc, char** argv) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (lstrcmpiA(PathFindFileNameA(self), "vornrun.exe") == 0) {
        if (argc == 4 && std::strcmp(argv[1], "--unendable") == 0)
            return RunDenied(UnendableAccess, argv[2], argv[3]);
        if (argc == 4 && std::strcmp(argv[1], "--unopenable") == 0)
            return RunDenied(UnopenableAccess, argv[2], argv[3]);
        wchar_t wideSelf[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, wideSelf, MAX_PATH);
        RecordCurrentFolder(wideSelf);
        // Without the runner's role, which a test may hold to see a real
        // runner refused: a stand-in beside a real runner draws too.
        if (orvane::IsRunnerPath(wideSelf)) {
            orvane::RunnerLoop();
            return 0;
        }
        Sleep(StandInLifetimeMs);
        return 0;
    }
    if (!EndChildrenWithThisProcess()) std::fprintf(stderr, "warning: processes that a failed test leaves will outlive it\n");
    testing::InitGoogleTest(&argc, argv);
    const int failed = RUN_ALL_TESTS();
    // A filter that a rename has left naming no test must not pass.
    if (testing::UnitTest::GetInstance()->test_to_run_count() == 0) {
        std::fprintf(stderr, "no test matches the filter\n");
        return 1;
    }
    return failed;
}
