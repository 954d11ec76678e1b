// The runner-control tests install *this* executable into the Startup folder
// when they test a successful install, so that a copy named "vornrun.exe"
// (in any case) is a harmless stand-in process: it waits and ends, instead
// of running the tests again; it records its current folder in a file
// beside it. Given "--unendable DENIED RELEASE", it denies
// everyone the right to end it, sets the event named DENIED and ends once
// the event named RELEASE is set. Whatever the tests start ends with them.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/Unique_win.h"
#include "tests/win/ChildProcess.h"

namespace {

// How long a stand-in waits at most: longer than any test that needs it.
constexpr DWORD StandInLifetimeMs = 60 * 1000;

void DenyEndingThisProcess() {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
            L"D:(D;;0x0001;;;WD)(A;;GA;;;WD)",  // PROCESS_TERMINATE denied, all else allowed
            SDDL_REVISION_1, &descriptor, nullptr))
        return;
    BOOL present = FALSE, defaulted = FALSE;
    PACL acl = nullptr;
    GetSecurityDescriptorDacl(descriptor, &present, &acl, &defaulted);
    SetSecurityInfo(GetCurrentProcess(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                    nullptr, acl, nullptr);
    LocalFree(descriptor);
}

int RunUnendable(const char* deniedEvent, const char* releaseEvent) {
    DenyEndingThisProcess();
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
        if (argc == 4 && std::strcmp(argv[1], "--unendable") == 0) return RunUnendable(argv[2], argv[3]);
        wchar_t wideSelf[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, wideSelf, MAX_PATH);
        RecordCurrentFolder(wideSelf);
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
