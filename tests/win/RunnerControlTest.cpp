#include <windows.h>
#include <shlobj.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "runner/BirthDateSetting_win.h"
#include "framework/Unique_win.h"
#include "runner/RunnerControl_win.h"
#include "runner/RunnerProcess_win.h"
#include "runner/SessionLocks_win.h"
#include "runner/StartupCopy_win.h"
#include "tests/win/RegistryValueGuard.h"
#include "tests/win/TestFolder.h"
#include "tests/win/WallpaperState.h"

namespace orvane {

// Names an outcome in failure messages.
void PrintTo(ControlOutcome outcome, std::ostream* out) {
    constexpr const char* names[] = {"Done", "Busy", "RunnerNotEnded", "CopyNotInstalled",
                                     "CopyNotRemoved"};
    *out << names[static_cast<int>(outcome)];
}

namespace {

struct Started {
    UniqueHandle process;
    UniqueHandle thread;
    DWORD id = 0;
};

// Starts the program at `path` as the shell does: by its full path, quoted.
Started Start(const std::wstring& path, DWORD flags = 0, const std::wstring& arguments = L"") {
    std::wstring commandLine = L'"' + path + L'"' + (arguments.empty() ? L"" : L" " + arguments);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    Started started;
    if (CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                       nullptr, &startup, &info)) {
        started.process.Reset(info.hProcess);
        started.thread.Reset(info.hThread);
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

// The runners of this test's session.
std::vector<DWORD> Runners() { return FindProcessesByFileName(L"vornrun.exe", OwnSessionId()); }

int CountProcessesNamed(const wchar_t* name) {
    UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32FirstW(snapshot.Get(), &entry); more;
         more = Process32NextW(snapshot.Get(), &entry))
        count += std::wcscmp(entry.szExeFile, name) == 0;
    return count;
}

std::wstring OwnPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

std::wstring StartupCopy() {
    wchar_t folder[MAX_PATH] = {};
    SHGetSpecialFolderPathW(nullptr, folder, CSIDL_STARTUP, FALSE);
    return std::wstring(folder) + L"\\vornrun.exe";
}

bool Exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// The real Orvane.exe, whose Windows path the test's environment gives.
std::wstring OrvaneExe() {
    wchar_t path[1024] = {};
    const DWORD length = GetEnvironmentVariableW(L"ORVANE_EXE_WIN", path, 1024);
    return length < 1024 ? path : L"";
}

std::wstring TempFolder() {
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder = temp;
    folder.pop_back();  // the trailing backslash
    return folder;
}

// A folder for one test in the temporary folder, whatever the characters of
// its name; removed afterwards with what was copied into it.
class ScratchFolder {
public:
    explicit ScratchFolder(const wchar_t* name) : path_(TempFolder() + L'\\' + name) {
        CreateDirectoryW(path_.c_str(), nullptr);
    }
    ~ScratchFolder() {
        for (const std::wstring& file : files_) DeleteFileW(file.c_str());
        RemoveDirectoryW(path_.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::wstring& Path() const { return path_; }

    std::wstring CopyIn(const std::wstring& from, const wchar_t* name) {
        files_.push_back(path_ + L'\\' + name);
        CopyFileW(from.c_str(), files_.back().c_str(), FALSE);
        return files_.back();
    }

private:
    std::wstring path_;
    std::vector<std::wstring> files_;
};

// Points the user's Startup folder somewhere else for one test: Wine's
// shell reads it from these two values.
class StartupFolderOverride {
public:
    explicit StartupFolderOverride(const std::wstring& folder) {
        const DWORD bytes = static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t));
        RegSetKeyValueW(HKEY_CURRENT_USER, UserShellFolders, L"Startup", REG_EXPAND_SZ,
                        folder.c_str(), bytes);
        RegSetKeyValueW(HKEY_CURRENT_USER, ShellFolders, L"Startup", REG_SZ, folder.c_str(), bytes);
    }

private:
    static constexpr wchar_t UserShellFolders[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
    static constexpr wchar_t ShellFolders[] =
        L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

    RegistryValueGuard user_{
        "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders", "Startup"};
    RegistryValueGuard shell_{"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                              "Startup"};
};

std::wstring ImageFile() {
    wchar_t temp[MAX_PATH + 1] = {};
    GetTempPathW(MAX_PATH + 1, temp);
    return std::wstring(temp) + L"Orvane.bmp";
}

// Another process's wallpaper shows in the registry; this process's own
// SPI_GETDESKWALLPAPER may answer from its cache.
bool WallpaperBecomes(const std::wstring& expected, DWORD withinMs) {
    for (DWORD waited = 0;; waited += 100, Sleep(100)) {
        if (DesktopValue(L"Wallpaper") == expected) return true;
        if (waited >= withinMs) return false;
    }
}

class RunnerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Exists(OrvaneExe())) << "ORVANE_EXE_WIN is not a file";
        WriteBirthDateSetting("19800121");
        ASSERT_EQ(0, CountProcessesNamed(L"vornrun.exe")) << "a runner is left from elsewhere";
        DeleteFileW(StartupCopy().c_str());
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE);
    }
    void TearDown() override {
        EXPECT_TRUE(EndRunners());
        DeleteFileW(StartupCopy().c_str());
    }

    // A copy of an executable under `name` in a folder of its own.
    std::wstring CopyAs(const std::wstring& from, const wchar_t* folder, const wchar_t* name) {
        folders_.push_back(std::make_unique<ScratchFolder>(folder));
        return folders_.back()->CopyIn(from, name);
    }

    RegistryValueGuard setting_{"SOFTWARE", "vorn"};
    WallpaperGuard wallpaper_;
    std::vector<std::unique_ptr<ScratchFolder>> folders_;
};

TEST_F(RunnerControlTest, FindsProcessesByTheirExactFileNameInTheGivenSessionOnly) {
    const Started lower = Start(CopyAs(OwnPath(), L"orvane-test-lower", L"vornrun.exe"));
    const Started upper = Start(CopyAs(OwnPath(), L"orvane-test-upper", L"VORNRUN.EXE"));
    ASSERT_TRUE(lower.process && upper.process);
    const DWORD own = OwnSessionId();
    const struct {
        const wchar_t* name;
        DWORD session;
        std::vector<DWORD> found;
    } cases[] = {
        {L"vornrun.exe", own, {lower.id}},
        {L"VORNRUN.EXE", own, {upper.id}},
        {L"Vornrun.exe", own, {}},
        {L"vornrun", own, {}},
        {L"vornrun.exe", own + 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " in session " << c.session);
        EXPECT_EQ(c.found, FindProcessesByFileName(c.name, c.session));
    }

    EXPECT_TRUE(EndRunners());
    EXPECT_TRUE(Ends(lower, 0));
    EXPECT_FALSE(Ends(upper, 1000)) << "VORNRUN.EXE was ended";
    TerminateProcess(upper.process.Get(), 0);
}

TEST_F(RunnerControlTest, EndRunnersEndsEveryRunnerAndReturnsOnceTheyAreGone) {
    const Started real = Start(CopyAs(OrvaneExe(), L"orvane-test-real", L"vornrun.exe"));
    const Started standIn = Start(CopyAs(OwnPath(), L"orvane-test-stand-in", L"vornrun.exe"));
    ASSERT_TRUE(real.process && standIn.process);
    ASSERT_FALSE(Ends(real, 1000)) << "the runner ended by itself";
    ASSERT_EQ(2, CountProcessesNamed(L"vornrun.exe"));

    EXPECT_TRUE(EndRunners());
    for (const Started* runner : {&real, &standIn}) {
        EXPECT_TRUE(Ends(*runner, 0));
        EXPECT_EQ(4u, ExitCode(*runner));
    }
    EXPECT_EQ(0, CountProcessesNamed(L"vornrun.exe"));

    EXPECT_TRUE(EndRunners()) << "with none left";
}

// By hand and by the Startup copy at the same moment: both are created
// suspended and let go together.
TEST_F(RunnerControlTest, OfTwoRunnersStartedAtOnceOneEndsAtOnce) {
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const Started runners[] = {
        Start(StartupCopy(), CREATE_SUSPENDED),
        Start(CopyAs(OrvaneExe(), L"orvane-test-by-hand", L"vornrun.exe"), CREATE_SUSPENDED)};
    ASSERT_TRUE(runners[0].process && runners[1].process);
    for (const Started& runner : runners) ResumeThread(runner.thread.Get());

    HANDLE both[] = {runners[0].process.Get(), runners[1].process.Get()};
    const DWORD ended = WaitForMultipleObjects(2, both, FALSE, 10000);
    ASSERT_LT(ended, WAIT_OBJECT_0 + 2) << "both runners still run";
    const Started& second = runners[ended - WAIT_OBJECT_0];
    const Started& first = runners[1 - (ended - WAIT_OBJECT_0)];
    EXPECT_EQ(0u, ExitCode(second));
    EXPECT_TRUE(WallpaperBecomes(ImageFile(), 10000)) << "wallpaper: " << DesktopValue(L"Wallpaper");
    EXPECT_FALSE(Ends(first, 0));
    EXPECT_EQ(std::vector<DWORD>{first.id}, Runners());

    EXPECT_EQ(ControlOutcome::Done, StopRunner());
    EXPECT_TRUE(Ends(first, 0));
    EXPECT_EQ(std::vector<DWORD>{}, Runners());
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(L"", DesktopValue(L"Wallpaper"));
}

TEST_F(RunnerControlTest, TheRoleIsFreeTheMomentItsRunnerIsEnded) {
    const Started ended = Start(CopyAs(OrvaneExe(), L"orvane-test-ended", L"vornrun.exe"));
    ASSERT_TRUE(WallpaperBecomes(ImageFile(), 10000)) << "the runner did not draw";
    EXPECT_FALSE(ClaimRunnerRole()) << "claimed while the runner runs";

    // Open elsewhere, as in a runner starting that moment, the mutex
    // outlives its terminated owner, abandoned: free at once.
    const UniqueHandle opened(OpenMutexW(SYNCHRONIZE, FALSE, RunnerRoleMutexName));
    ASSERT_TRUE(opened);
    ASSERT_TRUE(EndRunners());
    ASSERT_TRUE(Ends(ended, 0));
    UniqueOwnedMutex claimed = ClaimRunnerRole();
    EXPECT_TRUE(claimed);

    // While this test holds it, a runner ends without drawing...
    const std::wstring path = CopyAs(OrvaneExe(), L"orvane-test-later", L"vornrun.exe");
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE);
    const Started refused = Start(path);
    EXPECT_TRUE(Ends(refused, 10000));
    EXPECT_EQ(0u, ExitCode(refused));
    EXPECT_EQ(L"", DesktopValue(L"Wallpaper"));

    // ...and runs once it is given back.
    claimed.Reset();
    const Started runs = Start(path);
    EXPECT_TRUE(WallpaperBecomes(ImageFile(), 10000)) << "the runner did not draw";
    EXPECT_FALSE(Ends(runs, 0));
}

TEST_F(RunnerControlTest, InstallsIntoAndRemovesFromAStartupFolderWithHangulInItsName) {
    const ScratchFolder startup(L"orvane-test-시작 프로그램");
    const StartupFolderOverride redirected(startup.Path());
    ASSERT_EQ(startup.Path() + L"\\vornrun.exe", StartupCopy());

    ASSERT_TRUE(InstallAndLaunchRunner());
    EXPECT_EQ(ReadWholeFile(OwnPath()), ReadWholeFile(StartupCopy()));
    EXPECT_EQ(1u, Runners().size());

    EXPECT_TRUE(EndRunners());
    EXPECT_TRUE(RemoveRunnerCopy());
    EXPECT_FALSE(Exists(StartupCopy()));
}

TEST_F(RunnerControlTest, StartReplacesARunningCopyThatInstallingAloneCannotOverwrite) {
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const Started running = Start(StartupCopy());
    ASSERT_TRUE(WallpaperBecomes(ImageFile(), 10000)) << "the runner did not draw";

    // The copy is in use: it stays, and no second runner starts.
    EXPECT_FALSE(InstallAndLaunchRunner());
    EXPECT_EQ(ReadWholeFile(OrvaneExe()), ReadWholeFile(StartupCopy()));
    EXPECT_EQ(std::vector<DWORD>{running.id}, Runners());

    EXPECT_EQ(ControlOutcome::Done, StartRunner());
    EXPECT_TRUE(Ends(running, 0));
    EXPECT_EQ(4u, ExitCode(running));
    EXPECT_EQ(ReadWholeFile(OwnPath()), ReadWholeFile(StartupCopy()));
    const std::vector<DWORD> fresh = Runners();
    ASSERT_EQ(1u, fresh.size());
    EXPECT_NE(running.id, fresh[0]);
}

// Two dialogs' Start at the same moment: the later one ends the runner of
// the earlier one and puts its own in place; neither fails.
TEST_F(RunnerControlTest, TwoStartsAtOnceBothSucceedAndLeaveOneRunner) {
    ControlOutcome outcomes[2] = {};
    std::thread other([&outcomes] { outcomes[1] = StartRunner(); });
    outcomes[0] = StartRunner();
    other.join();

    EXPECT_EQ(ControlOutcome::Done, outcomes[0]);
    EXPECT_EQ(ControlOutcome::Done, outcomes[1]);
    EXPECT_EQ(1u, Runners().size());
    EXPECT_EQ(ReadWholeFile(OwnPath()), ReadWholeFile(StartupCopy()));
}

TEST_F(RunnerControlTest, ARunnerThatCannotBeEndedFailsStartAndStop) {
    const Started unendable =
        Start(CopyAs(OwnPath(), L"orvane-test-unendable", L"vornrun.exe"), 0, L"--unendable");
    ASSERT_TRUE(unendable.process);
    const bool denied = [&] {
        for (int i = 0; i < 50; ++i, Sleep(50)) {
            UniqueHandle tried(OpenProcess(PROCESS_TERMINATE, FALSE, unendable.id));
            if (!tried) return true;
        }
        return false;
    }();
    ASSERT_TRUE(denied) << "the stand-in can still be ended";

    EXPECT_EQ(ControlOutcome::RunnerNotEnded, StartRunner());
    EXPECT_FALSE(Exists(StartupCopy())) << "installed beside a runner it could not end";
    EXPECT_EQ(ControlOutcome::RunnerNotEnded, StopRunner());
    EXPECT_EQ(std::vector<DWORD>{unendable.id}, Runners());

    // Once it has ended by itself, nothing is in the way.
    ASSERT_TRUE(Ends(unendable, 10000));
    EXPECT_EQ(ControlOutcome::Done, StopRunner());
}

TEST_F(RunnerControlTest, StartAndStopSayWhatTheStartupFolderDidNotAllow) {
    const ScratchFolder parent(L"orvane-test-broken");
    const std::wstring folder = parent.Path() + L"\\StartUp";
    const struct {
        const char* what;
        void (*make)(const std::wstring& folder);
        ControlOutcome start;
        ControlOutcome stop;
    } cases[] = {
        {"vornrun.exe is a folder",
         [](const std::wstring& f) {
             CreateDirectoryW(f.c_str(), nullptr);
             CreateDirectoryW((f + L"\\vornrun.exe").c_str(), nullptr);
         },
         ControlOutcome::CopyNotInstalled, ControlOutcome::CopyNotRemoved},
        {"the Startup folder is a file",
         [](const std::wstring& f) {
             UniqueFile file(CreateFileW(f.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr));
         },
         ControlOutcome::CopyNotInstalled, ControlOutcome::Done},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.make(folder);
        {
            const StartupFolderOverride redirected(folder);
            EXPECT_EQ(c.start, StartRunner());
            EXPECT_EQ(std::vector<DWORD>{}, Runners());
            EXPECT_EQ(c.stop, StopRunner());
        }
        RemoveDirectoryW((folder + L"\\vornrun.exe").c_str());
        RemoveDirectoryW(folder.c_str());
        DeleteFileW(folder.c_str());
    }
}

TEST_F(RunnerControlTest, WalksFromOffToInstalledToOnAndBackToOff) {
    ASSERT_EQ(L"", DesktopValue(L"Wallpaper"));

    // Off; Stop has nothing to do and nothing goes wrong.
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(std::vector<DWORD>{}, Runners());
    EXPECT_EQ(ControlOutcome::Done, StopRunner());

    // Installed, not running: the copy waits for the next logon.
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    EXPECT_EQ(std::vector<DWORD>{}, Runners());

    // A logon: the shell starts the Startup copy by its full path.
    const Started runner = Start(StartupCopy());
    ASSERT_TRUE(runner.process);
    EXPECT_TRUE(WallpaperBecomes(ImageFile(), 10000)) << "wallpaper: " << DesktopValue(L"Wallpaper");
    EXPECT_EQ(std::vector<DWORD>{runner.id}, Runners());

    // Off again.
    EXPECT_EQ(ControlOutcome::Done, StopRunner());
    EXPECT_TRUE(Ends(runner, 0));
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(std::vector<DWORD>{}, Runners());
    EXPECT_EQ(L"", DesktopValue(L"Wallpaper"));
    EXPECT_TRUE(RemoveRunnerCopy()) << "no copy to remove is no failure";
}

}  // namespace
}  // namespace orvane
