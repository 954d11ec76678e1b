// The runner-control tests install *this* executable into the Startup folder
// when they test a successful install, so that a copy named "vornrun.exe"
// (in any case) is a harmless stand-in process: it waits and ends, instead
// of running the tests again. Given "--unendable DENIED RELEASE", it denies
// everyone the right to end it, sets the event named DENIED and ends once
// the event named RELEASE is set. Given "--hold PATH MS HELD" (under any
// name), it opens PATH without sharing, sets the event named HELD, keeps the
// file open for MS milliseconds and ends; "--hold-readable" does the same
// but lets others read the file (and run it), as a scanner or a backup
// does. Whatever the tests start ends with them.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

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

int HoldOpen(const char* path, DWORD share, const char* milliseconds, const char* heldEvent) {
    const orvane::UniqueFile file(
        CreateFileA(path, GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return 1;
    const orvane::UniqueHandle held(OpenEventA(EVENT_MODIFY_STATE, FALSE, heldEvent));
    SetEvent(held.Get());
    Sleep(std::strtoul(milliseconds, nullptr, 10));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--hold") == 0) return HoldOpen(argv[2], 0, argv[3], argv[4]);
    if (argc == 5 && std::strcmp(argv[1], "--hold-readable") == 0)
        return HoldOpen(argv[2], FILE_SHARE_READ, argv[3], argv[4]);
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (lstrcmpiA(PathFindFileNameA(self), "vornrun.exe") == 0) {
        if (argc == 4 && std::strcmp(argv[1], "--unendable") == 0) return RunUnendable(argv[2], argv[3]);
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
