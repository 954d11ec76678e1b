// The runner-control tests install *this* executable into the Startup folder
// when they test a successful install, so that a copy named "vornrun.exe"
// (in any case) is a harmless stand-in process: it waits and ends, instead
// of running the tests again. Given "--unendable", it denies everyone the
// right to end it and ends by itself a few seconds later.
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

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

}  // namespace

int main(int argc, char** argv) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (lstrcmpiA(PathFindFileNameA(self), "vornrun.exe") == 0) {
        if (argc > 1 && std::strcmp(argv[1], "--unendable") == 0) {
            DenyEndingThisProcess();
            Sleep(4000);
            return 0;
        }
        Sleep(120 * 1000);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
