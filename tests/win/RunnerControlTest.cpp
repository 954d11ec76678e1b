#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/BirthDateSetting_win.h"
#include "framework/Unique_win.h"
#include "runner/RunnerProcess_win.h"
#include "runner/StartupCopy_win.h"
#include "tests/win/RegistryValueGuard.h"
#include "tests/win/TestFolder.h"
#include "tests/win/WallpaperState.h"

namespace orvane {
namespace {

struct Started {
    UniqueHandle process;
    DWORD id = 0;
};

Started Start(const std::string& path) {
    std::string commandLine = "\"" + path + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    Started started;
    if (CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &info)) {
        CloseHandle(info.hThread);
        started.process.Reset(info.hProcess);
        started.id = info.dwProcessId;
    }
    return started;
}

bool Ends(const Started& started, DWORD withinMs) {
    return WaitForSingleObject(started.process.Get(), withinMs) == WAIT_OBJECT_0;
}

DWORD ExitCode(const Started& started) {
    DWORD code = 0;
    GetExitCodeProcess(started.process.Get(), &code);
    return code;
}

int CountProcessesNamed(const char* name) {
    UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32First(snapshot.Get(), &entry); more;
         more = Process32Next(snapshot.Get(), &entry))
        count += lstrcmpA(entry.szExeFile, name) == 0;
    return count;
}

std::string OwnPath() {
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    return path;
}

std::string StartupCopy() {
    char folder[MAX_PATH] = {};
    SHGetSpecialFolderPathA(nullptr, folder, CSIDL_STARTUP, FALSE);
    return std::string(folder) + "\\vornrun.exe";
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The real Orvane.exe, whose Windows path the test's environment gives.
std::string OrvaneExe() {
    const char* path = std::getenv("ORVANE_EXE_WIN");
    return path ? path : "";
}

class RunnerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Exists(OrvaneExe())) << "ORVANE_EXE_WIN: " << OrvaneExe();
        WriteBirthDateSetting("19800121");
        ASSERT_EQ(0, CountProcessesNamed("vornrun.exe")) << "a runner is left from elsewhere";
        DeleteFileA(StartupCopy().c_str());
    }
    void TearDown() override {
        for (int i = 0; i < 5 && FindProcessByFileName("vornrun.exe"); ++i) {
            EndRunner();
            Sleep(200);
        }
        DeleteFileA(StartupCopy().c_str());
    }

    // A copy of an executable under `name` in a folder of its own.
    std::string CopyAs(const std::string& from, const char* folder, const char* name) {
        folders_.emplace_back(std::make_unique<TestFolder>(folder));
        const std::string to = folders_.back()->File(name);
        CopyFileA(from.c_str(), to.c_str(), FALSE);
        return to;
    }

    RegistryValueGuard setting_{"SOFTWARE", "vorn"};
    WallpaperGuard wallpaper_;
    std::vector<std::unique_ptr<TestFolder>> folders_;
};

TEST_F(RunnerControlTest, EndRunnerEndsTheRunnerWithExitCode4) {
    const Started runner = Start(CopyAs(OrvaneExe(), "runner", "vornrun.exe"));
    ASSERT_TRUE(runner.process);
    ASSERT_FALSE(Ends(runner, 1000)) << "the runner ended by itself";
    EXPECT_EQ(runner.id, FindProcessByFileName("vornrun.exe"));

    EndRunner();
    ASSERT_TRUE(Ends(runner, 10000));
    EXPECT_EQ(4u, ExitCode(runner));
    EXPECT_EQ(0u, FindProcessByFileName("vornrun.exe"));

    EndRunner();  // none left: nothing happens
}

TEST_F(RunnerControlTest, ANameInAnotherCaseIsNeitherFoundNorEnded) {
    const Started upper = Start(CopyAs(OwnPath(), "upper", "VORNRUN.EXE"));
    ASSERT_TRUE(upper.process);
    Sleep(500);
    EXPECT_EQ(upper.id, FindProcessByFileName("VORNRUN.EXE"));
    EXPECT_EQ(0u, FindProcessByFileName("vornrun.exe"));

    EndRunner();
    EXPECT_FALSE(Ends(upper, 1000)) << "VORNRUN.EXE was ended";
    TerminateProcess(upper.process.Get(), 0);
}

TEST_F(RunnerControlTest, OneCallEndsOneOfTwoRunners) {
    const Started first = Start(CopyAs(OwnPath(), "first", "vornrun.exe"));
    const Started second = Start(CopyAs(OwnPath(), "second", "vornrun.exe"));
    ASSERT_TRUE(first.process && second.process);
    Sleep(500);
    ASSERT_EQ(2, CountProcessesNamed("vornrun.exe"));

    EndRunner();
    HANDLE both[] = {first.process.Get(), second.process.Get()};
    const DWORD ended = WaitForMultipleObjects(2, both, FALSE, 10000);
    ASSERT_LT(ended, WAIT_OBJECT_0 + 2);
    const Started& survivor = ended == WAIT_OBJECT_0 ? second : first;
    EXPECT_FALSE(Ends(survivor, 1000)) << "both runners ended";
    EXPECT_EQ(1, CountProcessesNamed("vornrun.exe"));
    EXPECT_EQ(4u, ExitCode(ended == WAIT_OBJECT_0 ? first : second));

    EndRunner();
    EXPECT_TRUE(Ends(survivor, 10000));
}

TEST_F(RunnerControlTest, InstallFailsOverARunningCopyAndSucceedsOnceItEnded) {
    ASSERT_TRUE(CopyFileA(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const Started running = Start(StartupCopy());
    ASSERT_FALSE(Ends(running, 1000));

    // The copy is in use: it stays, and no second runner starts.
    EXPECT_FALSE(InstallAndLaunchRunner());
    EXPECT_EQ(ReadWholeFile(OrvaneExe()), ReadWholeFile(StartupCopy()));
    Sleep(500);
    EXPECT_EQ(1, CountProcessesNamed("vornrun.exe"));
    EXPECT_EQ(running.id, FindProcessByFileName("vornrun.exe"));

    // What Start does: end the runner, wait a second, install.
    EndRunner();
    Sleep(1000);
    EXPECT_TRUE(Ends(running, 0));
    EXPECT_TRUE(InstallAndLaunchRunner());
    EXPECT_EQ(ReadWholeFile(OwnPath()), ReadWholeFile(StartupCopy()));
    Sleep(500);
    const DWORD fresh = FindProcessByFileName("vornrun.exe");
    EXPECT_NE(0u, fresh);
    EXPECT_NE(running.id, fresh);
}

TEST_F(RunnerControlTest, WalksFromOffToInstalledToOnAndBackToOff) {
    const std::string image = []() {
        char temp[MAX_PATH] = {};
        GetTempPathA(MAX_PATH, temp);
        return std::string(temp) + "Orvane.bmp";
    }();
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE);
    ASSERT_EQ("", DesktopValue("Wallpaper"));

    // Off.
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(0u, FindProcessByFileName("vornrun.exe"));

    // Installed, not running: the copy waits for the next logon.
    ASSERT_TRUE(CopyFileA(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    EXPECT_EQ(0u, FindProcessByFileName("vornrun.exe"));

    // A logon: the shell starts the Startup copy by its full path.
    const Started runner = Start(StartupCopy());
    ASSERT_TRUE(runner.process);
    // Another process's wallpaper shows in the registry; this process's
    // own SPI_GETDESKWALLPAPER may answer from its cache.
    bool applied = false;
    for (int i = 0; i < 100 && !applied; ++i, Sleep(100)) applied = DesktopValue("Wallpaper") == image;
    EXPECT_TRUE(applied) << "wallpaper: " << DesktopValue("Wallpaper");
    EXPECT_EQ(runner.id, FindProcessByFileName("vornrun.exe"));

    // Off again.
    EndRunner();
    EXPECT_TRUE(Ends(runner, 10000));
    Sleep(1000);
    EXPECT_TRUE(RemoveRunnerCopy());
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(0u, FindProcessByFileName("vornrun.exe"));
    EXPECT_FALSE(RemoveRunnerCopy()) << "no copy to remove";
}

}  // namespace
}  // namespace orvane
