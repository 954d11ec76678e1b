#include <windows.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "control/DesktopShellLaunch_win.h"
#include "control/Elevation_win.h"
#include "control/RunnerControl_win.h"
#include "control/RunnerProcess_win.h"
#include "control/RunnerStart_win.h"
#include "control/StartupCopy_win.h"
#include "cycle/RunnerLoop_win.h"
#include "files/FileOps.h"
#include "framework/Time_win.h"
#include "framework/Unique_win.h"
#include "grid/DayCount_win.h"
#include "picture/BmpLayout.h"
#include "picture/PictureSeal.h"
#include "session/SessionLocks_win.h"
#include "setting/BirthDateSetting_win.h"
#include "tests/support/Patience_win.h"
#include "tests/win/ChildProcess.h"
#include "tests/win/DesktopValueWait.h"
#include "tests/win/ImportPatch.h"
#include "tests/win/ListedRunners.h"
#include "tests/win/RegistryValueGuard.h"
#include "tests/win/TestFolder.h"
#include "tests/win/UnwritableCurrentUser.h"
#include "tests/win/WaitUntil.h"
#include "tests/win/WallpaperState.h"

namespace orvane {

// Names an outcome in failure messages.
void PrintTo(ControlOutcome outcome, std::ostream* out) {
    constexpr const char* names[] = {"Done", "Busy", "AnotherAccount", "NoDesktopShell", "SettingNotStored",
                                     "RunnerNotEnded", "RunnersNotSeen", "CopyNotInstalled", "CopyNotStarted",
                                     "CopyNotReplaced", "CopyHeldOpen", "CopyNotRemoved", "CopyTurnedOff",
                                     "WallpaperLocked", "ZoneMarkKept", "RunnerEnded", "GridNotDrawn", "GridNotInTime"};
    *out << names[static_cast<int>(outcome)];
}

namespace {

// The runners of this test's session.

std::wstring OwnPath() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return path;
}

// Whether two files that exist hold the same bytes. Compared, not printed:
// they are executables of megabytes.
bool SameBytes(const std::wstring& one, const std::wstring& other) {
    const std::string bytes = ReadWholeFile(one);
    return !bytes.empty() && bytes == ReadWholeFile(other);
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

// Points the user's Startup folder somewhere else for as long as it lives:
// Wine's shell reads it from these two values. Where the copy must go is
// then known from here, not from the call that the product makes to find it.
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

// Where the runner draws. The runner's own tests check where that is; here
// it only tells that a runner has drawn.
std::wstring ImageFile() { return ImageFilePath().value_or(L""); }

// A runner that has drawn has the runner's role and runs its cycle.
bool WallpaperBecomes(const std::wstring& expected) {
    return DesktopValueBecomes(L"Wallpaper", expected, Patience(10000));
}

// Whether `count` runners are listed, once a runner just started is.
bool RunnersBecome(std::size_t count) {
    return WaitUntil(5000, [count] { return ListedRunners().size() == count; });
}

class RunnerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Exists(OrvaneExe())) << "ORVANE_EXE_WIN is not a file";
        // An empty path would be taken for the wallpaper cleared below.
        ASSERT_FALSE(ImageFile().empty()) << "no path for the picture";
        WriteBirthDateSetting("19800121");
        ASSERT_EQ(std::vector<DWORD>{}, ListedRunners()) << "a runner is left from elsewhere";
        SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE);
    }
    void TearDown() override { EXPECT_EQ(RunnersEnd::NoneLeft, EndRunners()); }

    // The runner copy in the Startup folder; the folder's name has a space,
    // as the usual one's ("Start Menu") has.
    std::wstring StartupCopy() const { return startup_.File(L"vornrun.exe"); }

    // A copy of an executable under `name` in a folder of its own.
    std::wstring CopyAs(const std::wstring& from, const wchar_t* folder, const wchar_t* name) {
        folders_.push_back(std::make_unique<TestFolder>(folder));
        const std::wstring copy = folders_.back()->File(name);
        CopyFileW(from.c_str(), copy.c_str(), FALSE);
        return copy;
    }

    RegistryValueGuard setting_{"SOFTWARE", "vorn"};
    WallpaperGuard wallpaper_;
    const TestFolder startup_{L"Startup folder"};
    const StartupFolderOverride redirected_{startup_.Path()};
    std::vector<std::unique_ptr<TestFolder>> folders_;
};

// A copy under the runner's name in another case runs as the control
// program: it is no runner, and Start and Stop leave it alone.
TEST_F(RunnerControlTest, ARunnerIsAProcessOfExactlyTheRunnersFileName) {
    const ChildProcess lower(CopyAs(OwnPath(), L"lower", L"vornrun.exe"));
    const ChildProcess upper(CopyAs(OwnPath(), L"upper", L"VORNRUN.EXE"));
    const ChildProcess capital(CopyAs(OwnPath(), L"capital", L"Vornrun.exe"));
    ASSERT_TRUE(lower.Listed(5000) && upper.Listed(5000) && capital.Listed(5000));
    EXPECT_EQ(std::vector<DWORD>{lower.Id()}, ListedRunners());

    // EndRunners returns once what it ended is gone.
    EXPECT_EQ(RunnersEnd::NoneLeft, EndRunners());
    EXPECT_TRUE(lower.Ends(0));
    EXPECT_FALSE(upper.Ends(0)) << "VORNRUN.EXE was ended";
    EXPECT_FALSE(capital.Ends(0)) << "Vornrun.exe was ended";
}

TEST_F(RunnerControlTest, EndRunnersEndsEveryRunnerAndReturnsOnceTheyAreGone) {
    const ChildProcess real(CopyAs(OrvaneExe(), L"real", L"vornrun.exe"));
    const ChildProcess standIn(CopyAs(OwnPath(), L"stand-in", L"vornrun.exe"));
    ASSERT_TRUE(real && standIn.Listed(5000));
    ASSERT_TRUE(WallpaperBecomes(ImageFile())) << "the runner did not draw";
    ASSERT_FALSE(real.Ends(0)) << "the runner ended by itself";
    ASSERT_EQ(2u, ListedRunners().size());

    EXPECT_EQ(RunnersEnd::NoneLeft, EndRunners());
    for (const ChildProcess* runner : {&real, &standIn}) {
        EXPECT_TRUE(runner->Ends(0));
        EXPECT_EQ(4u, runner->ExitCode());
    }
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());

    EXPECT_EQ(RunnersEnd::NoneLeft, EndRunners()) << "with none left";
}

// By hand and by the Startup copy at the same moment: both are created
// suspended and let go together.
TEST_F(RunnerControlTest, OfTwoRunnersStartedAtOnceOneEndsAtOnce) {
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const ChildProcess runners[] = {
        ChildProcess(StartupCopy(), CREATE_SUSPENDED),
        ChildProcess(CopyAs(OrvaneExe(), L"by-hand", L"vornrun.exe"), CREATE_SUSPENDED)};
    ASSERT_TRUE(runners[0] && runners[1]);
    for (const ChildProcess& runner : runners) runner.Resume();

    HANDLE both[] = {runners[0].Process(), runners[1].Process()};
    const DWORD ended = WaitForMultipleObjects(2, both, FALSE, Patient(10000));
    ASSERT_LT(ended, WAIT_OBJECT_0 + 2) << "both runners still run";
    const ChildProcess& second = runners[ended - WAIT_OBJECT_0];
    const ChildProcess& first = runners[1 - (ended - WAIT_OBJECT_0)];
    EXPECT_EQ(0u, second.ExitCode());
    EXPECT_TRUE(WallpaperBecomes(ImageFile())) << "wallpaper: " << DesktopValue(L"Wallpaper");
    EXPECT_FALSE(first.Ends(0));
    EXPECT_EQ(std::vector<DWORD>{first.Id()}, ListedRunners());

    EXPECT_EQ(ControlOutcome::Done, StopRunner());
    EXPECT_TRUE(first.Ends(0));
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(L"", DesktopValue(L"Wallpaper"));
}

TEST_F(RunnerControlTest, TheRoleIsFreeTheMomentItsRunnerIsEnded) {
    const ChildProcess ended(CopyAs(OrvaneExe(), L"ended", L"vornrun.exe"));
    ASSERT_TRUE(WallpaperBecomes(ImageFile())) << "the runner did not draw";
    EXPECT_FALSE(ClaimRunnerRole()) << "claimed while the runner runs";

    // Open elsewhere, as in a runner starting that moment, the mutex
    // outlives its terminated owner, abandoned: free at once. Its name is
    // the one every version's runner claims.
    const UniqueHandle opened(OpenMutexW(SYNCHRONIZE, FALSE, L"Local\\OrvaneRunner"));
    ASSERT_TRUE(opened);
    ASSERT_EQ(RunnersEnd::NoneLeft, EndRunners());
    ASSERT_TRUE(ended.Ends(0));
    UniqueOwnedMutex claimed = ClaimRunnerRole();
    EXPECT_TRUE(claimed);

    // While this test holds it, a runner ends without drawing...
    const std::wstring path = CopyAs(OrvaneExe(), L"later", L"vornrun.exe");
    SystemParametersInfoA(SPI_SETDESKWALLPAPER, 0, const_cast<char*>(""), SPIF_UPDATEINIFILE);
    const ChildProcess refused(path);
    EXPECT_TRUE(refused.Ends(Patient(10000)));
    EXPECT_EQ(0u, refused.ExitCode());
    EXPECT_EQ(L"", DesktopValue(L"Wallpaper"));

    // ...and runs once it is given back.
    claimed.Reset();
    const ChildProcess runs(path);
    EXPECT_TRUE(WallpaperBecomes(ImageFile())) << "the runner did not draw";
    EXPECT_FALSE(runs.Ends(0));
}

// The folder is looked up at each call: the copy goes where the user's
// Startup folder is now.
TEST_F(RunnerControlTest, InstallsIntoAndRemovesFromAStartupFolderWithHangulInItsName) {
    const TestFolder startup(L"시작 프로그램");
    const StartupFolderOverride redirected(startup.Path());
    const std::wstring copy = startup.File(L"vornrun.exe");

    ASSERT_EQ(CopyInstall::Installed, InstallRunnerCopy());
    EXPECT_TRUE(SameBytes(OwnPath(), copy)) << "the copy is not this program";
    EXPECT_FALSE(Exists(StartupCopy())) << "installed into the folder of before";
    ASSERT_TRUE(LaunchRunnerCopy(RunnerLaunch::Directly));
    EXPECT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";

    EXPECT_EQ(RunnersEnd::NoneLeft, EndRunners());
    EXPECT_TRUE(RemoveRunnerCopy());
    EXPECT_FALSE(Exists(copy));
}

TEST_F(RunnerControlTest, StartReplacesARunningCopyThatInstallingAloneCannotOverwrite) {
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const ChildProcess running(StartupCopy());
    ASSERT_TRUE(WallpaperBecomes(ImageFile())) << "the runner did not draw";

    // The copy is in use: it stays, and no second runner starts.
    EXPECT_EQ(CopyInstall::Failed, InstallRunnerCopy());
    EXPECT_TRUE(SameBytes(OrvaneExe(), StartupCopy())) << "the copy in use changed";
    EXPECT_EQ(std::vector<DWORD>{running.Id()}, ListedRunners());

    EXPECT_EQ(ControlOutcome::Done, StartRunner("19800121"));
    EXPECT_TRUE(running.Ends(0));
    EXPECT_EQ(4u, running.ExitCode());
    EXPECT_TRUE(SameBytes(OwnPath(), StartupCopy())) << "the copy is not this program";
    ASSERT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
    const std::vector<DWORD> fresh = ListedRunners();
    EXPECT_NE(running.Id(), fresh[0]);
}

// Two dialogs' Start at the same moment: the later one ends the runner of
// the earlier one and puts its own in place; neither fails.
TEST_F(RunnerControlTest, TwoStartsAtOnceBothSucceedAndLeaveOneRunner) {
    ControlOutcome outcomes[2] = {};
    std::thread other([&outcomes] { outcomes[1] = StartRunner("19800121"); });
    outcomes[0] = StartRunner("19800121");
    other.join();

    EXPECT_EQ(ControlOutcome::Done, outcomes[0]);
    EXPECT_EQ(ControlOutcome::Done, outcomes[1]);
    EXPECT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
    EXPECT_TRUE(SameBytes(OwnPath(), StartupCopy())) << "the copy is not this program";
}

// Two Starts at once: each stores its date within its turn, so that the
// runner left draws the date of the Start that ran last.
TEST_F(RunnerControlTest, StartStoresTheDateOnlyOnceItHasTheTurn) {
    UniqueOwnedMutex otherDialog = WaitForControlTurn();
    ASSERT_TRUE(otherDialog);
    ControlOutcome outcome = ControlOutcome::Busy;
    std::thread start([&outcome] { outcome = StartRunner("19900101"); });
    // Nothing signals a store that does not happen: half a second in which
    // a store out of turn would have come.
    Sleep(500);
    EXPECT_EQ(L"19800121", ReadBirthDateSetting()) << "stored while another had the turn";
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());

    otherDialog.Reset();
    start.join();
    EXPECT_EQ(ControlOutcome::Done, outcome);
    EXPECT_EQ(L"19900101", ReadBirthDateSetting());
    EXPECT_EQ(1u, ListedRunners().size());
}

TEST_F(RunnerControlTest, StartThatCannotStoreTheDateStartsNothing) {
    const ChildProcess running(CopyAs(OwnPath(), L"running", L"vornrun.exe"));
    ASSERT_TRUE(running);
    {
        const UnwritableCurrentUser unwritable;
        EXPECT_EQ(ControlOutcome::SettingNotStored, StartRunner("19900101"));
    }
    EXPECT_EQ(L"19800121", ReadBirthDateSetting());
    EXPECT_FALSE(running.Ends(0)) << "the runner of the stored date was ended";
    EXPECT_EQ(std::vector<DWORD>{running.Id()}, ListedRunners());
    EXPECT_FALSE(Exists(StartupCopy()));
}

// Another program keeps the Startup copy open for `milliseconds`, as a
// runner's teardown or a scanner does for a moment after the runner ended:
// without sharing it, or letting others read and run it but not write it.
// This test holds it through a handle of its own, which the file system
// treats as any other program's: sharing is a matter of handles, not of
// processes. Let go after `milliseconds`, or once it is destroyed.
class HeldOpen {
public:
    enum Sharing { Unshared, Readable };
    HeldOpen(const std::wstring& path, DWORD milliseconds, Sharing sharing = Unshared)
        : file_(CreateFileW(path.c_str(), GENERIC_READ, sharing == Readable ? FILE_SHARE_READ : 0, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)),
          held_(static_cast<bool>(file_)),
          destroyed_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
          letGo_([this, milliseconds] {
              WaitForSingleObject(destroyed_.Get(), milliseconds);
              file_.Reset();
          }) {}
    ~HeldOpen() {
        SetEvent(destroyed_.Get());
        letGo_.join();
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;

    // Whether the file was opened so.
    bool Held() const { return held_; }

private:
    UniqueFile file_;
    const bool held_;
    const UniqueHandle destroyed_;
    std::thread letGo_;
};

TEST_F(RunnerControlTest, StartAndStopWaitBrieflyForACopyThatIsHeldOpen) {
    const struct {
        const char* what;
        DWORD heldMs;
        ControlOutcome start;
        ControlOutcome stop;
    } cases[] = {
        {"held for one second", 1000, ControlOutcome::Done, ControlOutcome::Done},
        {"held for five seconds", 5000, ControlOutcome::CopyHeldOpen, ControlOutcome::CopyNotRemoved},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool start : {true, false}) {
            SCOPED_TRACE(start ? "Start" : "Stop");
            ASSERT_EQ(RunnersEnd::NoneLeft, EndRunners());
            ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
            const HeldOpen held(StartupCopy(), c.heldMs);
            ASSERT_TRUE(held.Held());
            SetLastError(0xdeadbeef);
            EXPECT_FALSE(DeleteFileW(StartupCopy().c_str()));
            EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), GetLastError());

            const DWORD began = GetTickCount();
            EXPECT_EQ(start ? c.start : c.stop, start ? StartRunner("19800121") : StopRunner());
            const DWORD took = GetTickCount() - began;
            if (c.heldMs > 2000) {
                EXPECT_GE(took, 1900u);
                EXPECT_LT(took, 4000u) << "waited for the file beyond two seconds";
            }
            if (start && c.start == ControlOutcome::Done) {
                EXPECT_TRUE(SameBytes(OwnPath(), StartupCopy())) << "the copy is not this program";
            }
            if (!start && c.stop == ControlOutcome::Done) {
                EXPECT_FALSE(Exists(StartupCopy()));
            }
        }
    }
}

// The running runner must be ended before its copy can be replaced; when
// the copy then cannot be, the copy in place runs again, on the date stored.
TEST_F(RunnerControlTest, StartThatCannotReplaceTheCopyRunsTheCopyInPlaceAgain) {
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const ChildProcess running(StartupCopy());
    ASSERT_TRUE(WallpaperBecomes(ImageFile())) << "the runner did not draw";
    const std::optional<FileIdentity> drawn = IdentifyRegularFile(ImageFile());
    ASSERT_TRUE(drawn.has_value());
    const HeldOpen held(StartupCopy(), 60000, HeldOpen::Readable);
    ASSERT_TRUE(held.Held());

    EXPECT_EQ(ControlOutcome::CopyNotReplaced, StartRunner("19900101"));
    EXPECT_TRUE(running.Ends(0));
    EXPECT_EQ(4u, running.ExitCode());
    EXPECT_TRUE(SameBytes(OrvaneExe(), StartupCopy())) << "the copy in place changed";
    ASSERT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
    EXPECT_NE(running.Id(), ListedRunners()[0]);
    EXPECT_EQ(L"19900101", ReadBirthDateSetting());
    // The runner started again draws the stored date: a new picture.
    EXPECT_TRUE(WaitUntil(10000, [&] { return IdentifyRegularFile(ImageFile()) != drawn; }))
        << "the picture was not drawn again";
}

// Held open without sharing, the copy could be neither replaced nor started
// again once its runner had ended: Start finds that out before it changes
// anything, and the grid goes on as it was.
TEST_F(RunnerControlTest, StartLeavesTheGridRunningWhenAnotherProgramHoldsTheCopyUnshared) {
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const ChildProcess running(StartupCopy());
    ASSERT_TRUE(WallpaperBecomes(ImageFile())) << "the runner did not draw";
    const HeldOpen held(StartupCopy(), 60000);
    ASSERT_TRUE(held.Held());

    EXPECT_EQ(ControlOutcome::CopyHeldOpen, StartRunner("19900101"));
    EXPECT_FALSE(running.Ends(0)) << "the runner was ended";
    EXPECT_EQ(std::vector<DWORD>{running.Id()}, ListedRunners());
    EXPECT_EQ(L"19800121", ReadBirthDateSetting()) << "stored a date that no runner draws";
}

TEST_F(RunnerControlTest, ARunnerThatCannotBeEndedFailsStartAndStop) {
    // The stand-in sets the first event once it denies ending it, and ends
    // once the test sets the second.
    const std::wstring events = L"Local\\orvane-test-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring deniedName = events + L"-denied", releaseName = events + L"-release";
    const UniqueHandle denied(CreateEventW(nullptr, TRUE, FALSE, deniedName.c_str()));
    const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str()));
    ASSERT_TRUE(denied && release);
    const ChildProcess unendable(CopyAs(OwnPath(), L"unendable", L"vornrun.exe"), 0,
                                 L"--unendable " + deniedName + L' ' + releaseName);
    ASSERT_TRUE(unendable);
    ASSERT_TRUE(WaitForObject(denied.Get(), 10000)) << "the stand-in did not say it denies ending it";
    ASSERT_FALSE(UniqueHandle(OpenProcess(PROCESS_TERMINATE, FALSE, unendable.Id())))
        << "the stand-in can still be ended";

    EXPECT_EQ(ControlOutcome::RunnerNotEnded, StartRunner("19800121"));
    EXPECT_FALSE(Exists(StartupCopy())) << "installed beside a runner it could not end";
    EXPECT_EQ(ControlOutcome::RunnerNotEnded, StopRunner());
    EXPECT_EQ(std::vector<DWORD>{unendable.Id()}, ListedRunners());

    // Once it has ended by itself, nothing is in the way.
    SetEvent(release.Get());
    ASSERT_TRUE(unendable.Ends(Patient(10000)));
    EXPECT_EQ(ControlOutcome::Done, StopRunner());
}

// Another account's runner (fast user switching, a second account logged
// on): this user may not open it, so its session cannot be read. It is no
// runner of this user, and no sign that processes cannot be looked at:
// Start and Stop go on and leave it running.
TEST_F(RunnerControlTest, ARunnerThatThisUserMayNotOpenIsAnotherAccountsAndLeftAlone) {
    const std::wstring events = L"Local\\orvane-test-" + std::to_wstring(GetCurrentProcessId());
    const std::wstring deniedName = events + L"-denied", releaseName = events + L"-release";
    const UniqueHandle denied(CreateEventW(nullptr, TRUE, FALSE, deniedName.c_str()));
    const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str()));
    ASSERT_TRUE(denied && release);
    const ChildProcess other(CopyAs(OwnPath(), L"other account", L"vornrun.exe"), 0,
                             L"--unopenable " + deniedName + L' ' + releaseName);
    ASSERT_TRUE(other);
    ASSERT_TRUE(WaitForObject(denied.Get(), 10000)) << "the stand-in did not say it denies opening it";
    ASSERT_FALSE(UniqueHandle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, other.Id())))
        << "the stand-in can still be opened";

    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
    EXPECT_EQ(ControlOutcome::Done, StartRunner("19800121"));
    EXPECT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
    EXPECT_EQ(ControlOutcome::Done, StopRunner());
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
    EXPECT_FALSE(other.Ends(0)) << "another account's runner was ended";

    SetEvent(release.Get());
    EXPECT_TRUE(other.Ends(Patient(10000)));
}

// What the system answers where the processes cannot be looked at: no
// snapshot (memory short), or a session that cannot be read.
HANDLE WINAPI NoSnapshot(DWORD, DWORD) {
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return INVALID_HANDLE_VALUE;
}
BOOL WINAPI RealSessionId(DWORD process, DWORD* session) {
    using Function = BOOL(WINAPI*)(DWORD, DWORD*);
    static const auto real =
        reinterpret_cast<Function>(reinterpret_cast<void*>(
            GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "ProcessIdToSessionId")));
    return real(process, session);
}
BOOL WINAPI NoSessionReadable(DWORD, DWORD*) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}
// This process's session is read; every other one's is refused, or its
// process is gone.
template <DWORD Error>
BOOL WINAPI OnlyOwnSession(DWORD process, DWORD* session) {
    if (process == GetCurrentProcessId()) return RealSessionId(process, session);
    SetLastError(Error);
    return FALSE;
}

BOOL WINAPI NoProcessCreated(LPCWSTR, LPWSTR, LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID,
                             LPCWSTR, LPSTARTUPINFOW, LPPROCESS_INFORMATION) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// Copied, but it would not start (a scanner refuses it, say): said as such,
// not as a copy that could not be written.
TEST_F(RunnerControlTest, ACopyThatWouldNotStartIsSaidSo) {
    {
        const ImportPatch patch("kernel32.dll", "CreateProcessW", reinterpret_cast<void*>(NoProcessCreated));
        ASSERT_TRUE(patch);
        EXPECT_EQ(ControlOutcome::CopyNotStarted, StartRunner("19800121"));
    }
    EXPECT_TRUE(SameBytes(OwnPath(), StartupCopy())) << "the copy is not this program";
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
}

// Not knowing whether a runner runs is not "none runs": Start would start a
// second one beside the runner it could not see, and Stop would say all is
// off while it draws on. A runner ended since the snapshot is gone, though,
// and one that may not be opened is another account's.
TEST_F(RunnerControlTest, ProcessesThatCannotBeLookedAtAreNoAbsenceOfRunners) {
    const ChildProcess running(CopyAs(OwnPath(), L"running", L"vornrun.exe"));
    ASSERT_TRUE(running.Listed(5000));
    const struct {
        const char* what;
        const char* function;
        void* replacement;
        bool looked;
    } cases[] = {
        {"no snapshot", "CreateToolhelp32Snapshot", reinterpret_cast<void*>(NoSnapshot), false},
        {"no session readable", "ProcessIdToSessionId", reinterpret_cast<void*>(NoSessionReadable), false},
        {"the runner's session unknown", "ProcessIdToSessionId",
         reinterpret_cast<void*>(OnlyOwnSession<ERROR_NOT_ENOUGH_MEMORY>), false},
        {"the runner another account's, which may not be opened", "ProcessIdToSessionId",
         reinterpret_cast<void*>(OnlyOwnSession<ERROR_ACCESS_DENIED>), true},
        {"the runner gone since the snapshot", "ProcessIdToSessionId",
         reinterpret_cast<void*>(OnlyOwnSession<ERROR_INVALID_PARAMETER>), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const ImportPatch patch("kernel32.dll", c.function, c.replacement);
            ASSERT_TRUE(patch) << "this program does not import " << c.function;
            const std::optional<std::vector<DWORD>> found = FindRunners();
            EXPECT_EQ(c.looked, found.has_value());
            if (c.looked) {
                EXPECT_EQ(std::vector<DWORD>{}, found.value_or(std::vector<DWORD>{1}));
            } else {
                EXPECT_EQ(RunnersEnd::CouldNotLook, EndRunners());
                EXPECT_EQ(ControlOutcome::RunnersNotSeen, StartRunner("19900101"));
                EXPECT_FALSE(Exists(StartupCopy())) << "installed beside a runner it could not see";
                EXPECT_EQ(ControlOutcome::RunnersNotSeen, StopRunner());
            }
        }
        EXPECT_FALSE(running.Ends(0)) << "the runner was ended";
        EXPECT_EQ(std::vector<DWORD>{running.Id()}, ListedRunners());
    }
}

TEST_F(RunnerControlTest, StartAndStopSayWhatTheStartupFolderDidNotAllow) {
    const TestFolder parent(L"broken");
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
            EXPECT_EQ(c.start, StartRunner("19800121"));
            EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
            EXPECT_EQ(c.stop, StopRunner());
        }
        RemoveDirectoryW((folder + L"\\vornrun.exe").c_str());
        RemoveDirectoryW(folder.c_str());
        DeleteFileW(folder.c_str());
    }
}

// Writes `text` into the stream `stream` of the file at `path`; false where
// the file system has no such streams.
bool WriteStream(const std::wstring& path, const wchar_t* stream, const std::string& text) {
    const UniqueFile file(CreateFileW((path + stream).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr));
    DWORD written = 0;
    return file && WriteFile(file.Get(), text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
}

bool StreamHolds(const std::wstring& path, const wchar_t* stream, const std::string& text) {
    return ReadWholeFile(path + stream) == text;
}

// Whether the volume of the file at `path` keeps named streams of a file;
// elsewhere "name:stream" may be taken as a file's name of its own.
bool VolumeKeepsStreams(const std::wstring& path) {
    wchar_t root[MAX_PATH] = {};
    DWORD flags = 0;
    return GetVolumePathNameW(path.c_str(), root, MAX_PATH) &&
           GetVolumeInformationW(root, nullptr, 0, nullptr, nullptr, &flags, nullptr, 0) &&
           (flags & FILE_NAMED_STREAMS) != 0;
}

// The current folder that the stand-in runner at `runner` recorded once it
// started; empty when it told none within a few seconds.
std::wstring RecordedFolder(const std::wstring& runner) {
    const std::wstring record = runner + L".folder";
    if (!WaitUntil(10000, [&] { return Exists(record); })) return L"(none told)";
    const std::string folder = ReadWholeFile(record);
    return std::wstring(reinterpret_cast<const wchar_t*>(folder.data()), folder.size() / sizeof(wchar_t));
}

// A browser marks what it downloads with the zone it came from, in the
// stream Zone.Identifier; the Startup copy must not carry the mark, or the
// shell asks before it runs the copy at logon. The runner runs in the
// Startup folder, not in the folder the dialog was started from.
TEST_F(RunnerControlTest, TheCopyCarriesNoZoneMarkAndRunsInTheStartupFolder) {
    constexpr wchar_t Zone[] = L":Zone.Identifier";
    const std::string mark = "[ZoneTransfer]\r\nZoneId=3\r\n";
    struct Unmark {
        std::wstring stream;
        ~Unmark() { DeleteFileW(stream.c_str()); }
    } const unmark{OwnPath() + Zone};
    const bool streams = VolumeKeepsStreams(OwnPath()) && VolumeKeepsStreams(StartupCopy()) &&
                         WriteStream(OwnPath(), Zone, mark) && StreamHolds(OwnPath(), Zone, mark);
    if (!streams) std::printf("note: these volumes keep no named streams; the zone mark is not checked\n");

    const TestFolder startedFrom(L"started from");
    wchar_t before[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, before);
    SetCurrentDirectoryW(startedFrom.Path().c_str());
    const ControlOutcome outcome = StartRunner("19800121");
    SetCurrentDirectoryW(before);

    ASSERT_EQ(ControlOutcome::Done, outcome);
    EXPECT_TRUE(SameBytes(OwnPath(), StartupCopy())) << "the copy is not this program";
    if (streams) {
        SetLastError(0xdeadbeef);
        EXPECT_EQ(INVALID_HANDLE_VALUE, CreateFileW((StartupCopy() + Zone).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                                    nullptr, OPEN_EXISTING, 0, nullptr))
            << "the copy carries the zone mark";
        EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), GetLastError());
        EXPECT_TRUE(StreamHolds(OwnPath(), Zone, mark)) << "the original lost its mark";
    }
    EXPECT_EQ(startup_.Path(), RecordedFolder(StartupCopy()));
}

// Deleting the zone mark of a copy, which Wine (no named streams) refuses as
// a stream that is not there: held by a scanner for half a second, or for
// good by something that denies it.
BOOL WINAPI RealDeleteFile(LPCWSTR path) {
    using Function = BOOL(WINAPI*)(LPCWSTR);
    static const auto real = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "DeleteFileW")));
    return real(path);
}
bool IsZoneMark(LPCWSTR path) {
    const std::wstring name(path), mark(L":Zone.Identifier");
    return name.size() > mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0;
}
DWORD zoneMarkHeldUntil = 0;
BOOL WINAPI ZoneMarkHeldForAMoment(LPCWSTR path) {
    if (!IsZoneMark(path) || static_cast<LONG>(GetTickCount() - zoneMarkHeldUntil) >= 0) return RealDeleteFile(path);
    SetLastError(ERROR_SHARING_VIOLATION);
    return FALSE;
}
BOOL WINAPI ZoneMarkDenied(LPCWSTR path) {
    if (!IsZoneMark(path)) return RealDeleteFile(path);
    SetLastError(ERROR_WRITE_PROTECT);
    return FALSE;
}

// The zone mark of a new copy is deleted as the copy is written: tried
// again while the copy is locked for a moment, and a mark that stays is
// said, since the shell would then ask before it runs the copy at logon.
TEST_F(RunnerControlTest, AZoneMarkThatCannotBeRemovedIsTriedAgainAndSaid) {
    const struct {
        const char* what;
        void* deletion;
        ControlOutcome start;
    } cases[] = {
        {"locked for half a second", reinterpret_cast<void*>(ZoneMarkHeldForAMoment), ControlOutcome::Done},
        {"refused", reinterpret_cast<void*>(ZoneMarkDenied), ControlOutcome::ZoneMarkKept},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ImportPatch patch("kernel32.dll", "DeleteFileW", c.deletion);
        ASSERT_TRUE(patch);
        zoneMarkHeldUntil = GetTickCount() + 500;
        EXPECT_EQ(c.start, StartRunner("19800121"));
        EXPECT_TRUE(SameBytes(OwnPath(), StartupCopy())) << "the copy is not this program";
        EXPECT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
    }
}

// Task Manager's choice, kept by the shell under the copy's file name: a
// Start that finds the copy turned off starts today's runner, says that no
// logon will, and leaves the user's choice as it is.
TEST_F(RunnerControlTest, StartSaysWhenTheUserHasTurnedTheCopyOff) {
    constexpr char Key[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\StartupFolder";
    const RegistryValueGuard approved{Key, "vornrun.exe"};
    const struct {
        const char* what;
        std::optional<BYTE> first;  // the first byte; nothing for no value
        DWORD size;                 // 12 as the shell writes it
        ControlOutcome start;
    } cases[] = {
        {"never turned off", std::nullopt, 12, ControlOutcome::Done},
        {"turned on", 0x02, 12, ControlOutcome::Done},
        {"turned on, as some entries are", 0x06, 12, ControlOutcome::Done},
        {"turned off", 0x03, 12, ControlOutcome::CopyTurnedOff},
        {"turned off, as some entries are", 0x07, 12, ControlOutcome::CopyTurnedOff},
        {"turned off, a longer value", 0x03, 100, ControlOutcome::CopyTurnedOff},
        {"turned on, a longer value", 0x02, 100, ControlOutcome::Done},
        {"turned off, a value of one byte", 0x03, 1, ControlOutcome::CopyTurnedOff},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BYTE state[100] = {c.first.value_or(0), 0, 0, 0, 0x17, 0x79, 0xBD, 0x01, 0x17, 0xD9, 0xD1, 0x01};
        RegDeleteKeyValueA(HKEY_CURRENT_USER, Key, "vornrun.exe");
        if (c.first) {
            ASSERT_EQ(ERROR_SUCCESS,
                      RegSetKeyValueA(HKEY_CURRENT_USER, Key, "vornrun.exe", REG_BINARY, state, c.size));
        }

        EXPECT_EQ(c.start, StartRunner("19800121"));
        EXPECT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
        BYTE after[128] = {};
        DWORD size = sizeof after;
        const LSTATUS read = RegGetValueA(HKEY_CURRENT_USER, Key, "vornrun.exe", RRF_RT_REG_BINARY, nullptr, after, &size);
        if (!c.first) {
            EXPECT_EQ(ERROR_FILE_NOT_FOUND, read) << "a choice was written";
            continue;
        }
        EXPECT_EQ(ERROR_SUCCESS, read);
        EXPECT_EQ(c.size, size);
        EXPECT_EQ(0, std::memcmp(state, after, c.size)) << "the user's choice changed";
    }
}

// Start starts the runner where a policy keeps the administrator's
// wallpaper, and says that the grid will not show.
TEST_F(RunnerControlTest, StartSaysWhenAPolicyKeepsTheWallpaper) {
    const RegistryValueGuard policy{"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System", "Wallpaper"};
    constexpr wchar_t Picture[] = L"C:\\Windows\\admin.bmp";
    ASSERT_EQ(ERROR_SUCCESS, RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                                             L"Wallpaper", REG_SZ, Picture, sizeof Picture));
    EXPECT_EQ(ControlOutcome::WallpaperLocked, StartRunner("19800121"));
    EXPECT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
}

// Wine has no elevation for a user to ask for: every program, its desktop's
// shell too, has an elevated administrator's token, as where elevation is
// turned off, and Start starts the runner itself. An elevated Start beside
// an ordinary shell asks the desktop's shell instead, which Wine's desktop
// answers as Windows' does: the runner starts, in the Startup folder.
TEST_F(RunnerControlTest, TheDesktopsShellStartsTheRunnerInTheStartupFolder) {
    EXPECT_EQ(DesktopShell::ThisUsersElevated, SeeDesktopShell()) << "elevated: " << ProcessIsElevated();
    EXPECT_EQ(RunnerLaunch::Directly, HowToLaunchRunner());

    ASSERT_EQ(CopyInstall::Installed, InstallRunnerCopy());
    ASSERT_TRUE(StartThroughDesktopShell(StartupCopy(), startup_.Path()));
    EXPECT_TRUE(RunnersBecome(1)) << ListedRunners().size() << " runners";
    EXPECT_EQ(startup_.Path(), RecordedFolder(StartupCopy()));
}

// The picture of a date: the seal of its lived days, today, at the
// screen's size.
bool PictureIsSealedFor(const wchar_t* birthDate) {
    const UsableBirthDate usable = CheckBirthDate(birthDate);
    const std::optional<int> lived = CountLivedDays(std::get<BirthDate>(usable), CTime::GetCurrentTime());
    const std::optional<FileIdentity> file = IdentifyRegularFile(ImageFile());
    const BmpLayout layout(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    return lived && file && *file == IdentityWith(layout.FileSize(), PictureSeal(*lived));
}

// Start says Done only once the runner it started has drawn the new date;
// otherwise it says why not: the runner ended (it does at once on a date it
// cannot use), or it could not draw and its own message says why (a folder
// where the picture goes).
TEST_F(RunnerControlTest, StartSaysDoneOnlyOnceTheRunnerItStartedHasDrawnTheNewDate) {
    DeleteFileW(ImageFile().c_str());
    EXPECT_EQ(ControlOutcome::Done, StartRunner("19900101"));
    EXPECT_TRUE(PictureIsSealedFor(L"19900101")) << "Done before the picture of the date was drawn";

    EXPECT_EQ(ControlOutcome::RunnerEnded, StartRunner("00000000"));
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());

    ASSERT_EQ(RunnersEnd::NoneLeft, EndRunners());
    ASSERT_TRUE(DeleteFileW(ImageFile().c_str()));
    ASSERT_TRUE(CreateDirectoryW(ImageFile().c_str(), nullptr));
    struct Unblock {
        std::wstring folder;
        ~Unblock() {
            EndRunners();
            RemoveDirectoryW(folder.c_str());
        }
    } const unblock{ImageFile()};
    const DWORD began = GetTickCount();
    EXPECT_EQ(ControlOutcome::GridNotDrawn, StartRunner("19800121"));
    EXPECT_LT(GetTickCount() - began, Patient(10000)) << "waited beyond the runner's message";
    EXPECT_EQ(1u, ListedRunners().size()) << "the runner that could not draw was ended";
}

HWND WINAPI DesktopAsShellWindow() { return GetDesktopWindow(); }
BOOL WINAPI NoSidEqual(PSID, PSID) { return FALSE; }

// With another account's credentials (over the shoulder, or Windows 11's
// administrator account) the desktop's shell is another account's: neither
// button changes anything, the Stop no more than the Start. Wine registers
// no shell window and gives every program the same user: the desktop
// window stands for a registered shell window here, and every other token
// is made another account's. Without a shell window, a desktop window of
// another account's is the system's, as on Windows, and no shell runs:
// Start refuses (every program under Wine is elevated) and Stop works.
TEST_F(RunnerControlTest, WithAnotherAccountsCredentialsNeitherButtonChangesAnything) {
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    const ChildProcess running(StartupCopy());
    ASSERT_TRUE(WallpaperBecomes(ImageFile())) << "the runner did not draw";
    {
        const ImportPatch shellWindow("user32.dll", "GetShellWindow", reinterpret_cast<void*>(DesktopAsShellWindow));
        const ImportPatch otherUser("advapi32.dll", "EqualSid", reinterpret_cast<void*>(NoSidEqual));
        ASSERT_TRUE(shellWindow && otherUser);
        EXPECT_EQ(DesktopShell::AnotherUsers, SeeDesktopShell());
        EXPECT_EQ(ControlOutcome::AnotherAccount, StartRunner("19900101"));
        EXPECT_EQ(ControlOutcome::AnotherAccount, StopRunner());
    }
    EXPECT_FALSE(running.Ends(0)) << "the runner was ended";
    EXPECT_TRUE(SameBytes(OrvaneExe(), StartupCopy())) << "the Startup copy changed";
    EXPECT_EQ(ImageFile(), DesktopValue(L"Wallpaper"));
    EXPECT_EQ(L"19800121", ReadBirthDateSetting());
    {
        const ImportPatch otherUser("advapi32.dll", "EqualSid", reinterpret_cast<void*>(NoSidEqual));
        ASSERT_TRUE(otherUser);
        EXPECT_EQ(DesktopShell::Unknown, SeeDesktopShell());
        EXPECT_EQ(ControlOutcome::NoDesktopShell, StartRunner("19900101"));
        EXPECT_FALSE(running.Ends(0)) << "the runner was ended";
        EXPECT_EQ(ControlOutcome::Done, StopRunner());
    }
    EXPECT_TRUE(running.Ends(0));
    EXPECT_FALSE(Exists(StartupCopy()));
}

// The desktop's shell only says that it took the request: a runner started
// through it counts as started once it is seen running. With no copy to
// start, nothing runs, and the launch says so within its bound. The missing
// copy comes last: the shell may answer it with an error box of its own,
// which holds up what it is asked next.
TEST_F(RunnerControlTest, ThroughTheDesktopsShellTheRunnerCountsAsStartedOnceItIsSeenRunning) {
    ASSERT_EQ(CopyInstall::Installed, InstallRunnerCopy());
    {
        const UniqueHandle runner = LaunchRunnerCopy(RunnerLaunch::ThroughDesktopShell);
        ASSERT_TRUE(runner);
        EXPECT_EQ(std::vector<DWORD>{GetProcessId(runner.Get())}, ListedRunners());
        EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(runner.Get(), 0)) << "the runner seen has ended";
    }
    ASSERT_EQ(RunnersEnd::NoneLeft, EndRunners());
    ASSERT_TRUE(RemoveRunnerCopy());

    const DWORD began = GetTickCount();
    EXPECT_FALSE(LaunchRunnerCopy(RunnerLaunch::ThroughDesktopShell)) << "no copy, and yet started";
    EXPECT_LT(GetTickCount() - began, Patient(15000u));
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
}

// How often the level was asked: each time, the desktop's shell window is.
int shellWindowAsked = 0;
HWND WINAPI CountedShellWindow() {
    ++shellWindowAsked;
    using Function = HWND(WINAPI*)();
    static const auto real = reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetShellWindow")));
    return real();
}

// A Start asks once at which level it runs, and starts the runner as it
// found then, also when it starts the copy in place after failing to
// replace it.
TEST_F(RunnerControlTest, StartAsksForItsLevelOnce) {
    const ImportPatch patch("user32.dll", "GetShellWindow", reinterpret_cast<void*>(CountedShellWindow));
    ASSERT_TRUE(patch);
    shellWindowAsked = 0;
    EXPECT_EQ(ControlOutcome::Done, StartRunner("19800121"));
    EXPECT_EQ(1, shellWindowAsked) << "a Start that starts the runner";

    ASSERT_EQ(RunnersEnd::NoneLeft, EndRunners());
    const HeldOpen held(StartupCopy(), 60000, HeldOpen::Readable);
    ASSERT_TRUE(held.Held());
    shellWindowAsked = 0;
    EXPECT_EQ(ControlOutcome::CopyNotReplaced, StartRunner("19800121"));
    EXPECT_EQ(1, shellWindowAsked) << "a Start that starts the copy in place";
}

// Every thread of a process suspended for as long as this lives.
class SuspendedProcess {
public:
    explicit SuspendedProcess(DWORD process) {
        const UniqueFile snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        THREADENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = snapshot && Thread32First(snapshot.Get(), &entry); more;
             more = Thread32Next(snapshot.Get(), &entry)) {
            if (entry.th32OwnerProcessID != process) continue;
            UniqueHandle thread(OpenThread(THREAD_SUSPEND_RESUME, FALSE, entry.th32ThreadID));
            if (thread && SuspendThread(thread.Get()) != static_cast<DWORD>(-1)) threads_.push_back(std::move(thread));
        }
    }
    ~SuspendedProcess() {
        for (const UniqueHandle& thread : threads_) ResumeThread(thread.Get());
    }
    SuspendedProcess(const SuspendedProcess&) = delete;
    SuspendedProcess& operator=(const SuspendedProcess&) = delete;

    bool Suspended() const { return !threads_.empty(); }

private:
    std::vector<UniqueHandle> threads_;
};

// A desktop shell that hangs (here Wine's, every thread of it suspended)
// never holds a Start up for longer than the shell call's bound.
TEST_F(RunnerControlTest, AShellThatHangsHoldsTheCallUpForABoundedTime) {
    ASSERT_EQ(CopyInstall::Installed, InstallRunnerCopy());
    DWORD shell = 0;
    ASSERT_TRUE(GetWindowThreadProcessId(GetDesktopWindow(), &shell));
    DWORD took = 0;
    {
        const SuspendedProcess hung(shell);
        ASSERT_TRUE(hung.Suspended());
        const DWORD began = GetTickCount();
        EXPECT_FALSE(StartThroughDesktopShell(StartupCopy(), startup_.Path()));
        took = GetTickCount() - began;
    }
    EXPECT_GE(took, 14000u);
    EXPECT_LT(took, 20000u) << "the call was held up beyond its bound";
}

TEST_F(RunnerControlTest, WalksFromOffToInstalledToOnAndBackToOff) {
    ASSERT_EQ(L"", DesktopValue(L"Wallpaper"));

    // Off; Stop has nothing to do and nothing goes wrong.
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
    EXPECT_EQ(ControlOutcome::Done, StopRunner());

    // Installed, not running: the copy waits for the next logon.
    ASSERT_TRUE(CopyFileW(OrvaneExe().c_str(), StartupCopy().c_str(), FALSE));
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());

    // A logon: the shell starts the Startup copy by its full path.
    const ChildProcess runner(StartupCopy());
    ASSERT_TRUE(runner);
    EXPECT_TRUE(WallpaperBecomes(ImageFile())) << "wallpaper: " << DesktopValue(L"Wallpaper");
    EXPECT_EQ(std::vector<DWORD>{runner.Id()}, ListedRunners());

    // Off again.
    EXPECT_EQ(ControlOutcome::Done, StopRunner());
    EXPECT_TRUE(runner.Ends(0));
    EXPECT_FALSE(Exists(StartupCopy()));
    EXPECT_EQ(std::vector<DWORD>{}, ListedRunners());
    EXPECT_EQ(L"", DesktopValue(L"Wallpaper"));
    EXPECT_TRUE(RemoveRunnerCopy()) << "no copy to remove is no failure";
}

}  // namespace
}  // namespace orvane
