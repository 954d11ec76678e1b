// The runner-control tests install *this* executable into the Startup folder
// when they test a successful install, so that a copy named "vornrun.exe"
// (in any case) is a harmless stand-in process: it waits and ends, instead
// of running the tests again.
#include <windows.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    if (lstrcmpiA(PathFindFileNameA(self), "vornrun.exe") == 0) {
        Sleep(120 * 1000);
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
