#include "control/RunnerLaunch.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A Start above the desktop's level never starts the runner itself: it goes
// through the user's own desktop shell, or not at all; with another
// account's credentials, at no level. Stop starts nothing: it refuses only
// with another account's credentials, before it changes anything, as Start.
TEST(ChooseRunnerLaunchTest, WhichButtonRefusesAtWhichLevel) {
    const struct {
        const char* what;
        bool elevated;
        DesktopShell shell;
        RunnerLaunch launch;
        bool startRefuses;
        bool stopRefuses;
    } cases[] = {
        {"an ordinary dialog", false, DesktopShell::ThisUsers, RunnerLaunch::Directly, false, false},
        {"an ordinary dialog, no shell running", false, DesktopShell::Unknown, RunnerLaunch::Directly, false, false},
        {"an ordinary dialog of another account", false, DesktopShell::AnotherUsers, RunnerLaunch::AnotherAccount,
         true, true},
        {"run as administrator", true, DesktopShell::ThisUsers, RunnerLaunch::ThroughDesktopShell, false, false},
        {"elevation turned off: the shell elevated too", true, DesktopShell::ThisUsersElevated,
         RunnerLaunch::Directly, false, false},
        {"run as administrator with no shell", true, DesktopShell::Unknown, RunnerLaunch::NoDesktopShell, true,
         false},
        {"run with an administrator's credentials", true, DesktopShell::AnotherUsers, RunnerLaunch::AnotherAccount,
         true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const RunnerLaunch launch = ChooseRunnerLaunch(c.elevated, c.shell);
        EXPECT_EQ(c.launch, launch);
        EXPECT_EQ(c.startRefuses, ButtonRefuses(ControlButton::Start, launch));
        EXPECT_EQ(c.stopRefuses, ButtonRefuses(ControlButton::Stop, launch));
    }
}

// Where no shell registered its window, the desktop window's owner stands
// for the shell only when it is this user's (Wine's shell); on Windows the
// system owns it, which is no shell of another account.
TEST(ClassifyDesktopShellTest, ADesktopWindowOfAnotherAccountIsNoShell) {
    const struct {
        const char* what;
        ShellWindowKind window;
        bool sameUser;
        bool ownerElevated;
        DesktopShell shell;
    } cases[] = {
        {"the user's shell", ShellWindowKind::ShellWindow, true, false, DesktopShell::ThisUsers},
        {"the user's shell, elevated", ShellWindowKind::ShellWindow, true, true, DesktopShell::ThisUsersElevated},
        {"another account's shell", ShellWindowKind::ShellWindow, false, false, DesktopShell::AnotherUsers},
        {"no shell window, the desktop the user's", ShellWindowKind::DesktopWindow, true, true,
         DesktopShell::ThisUsersElevated},
        {"no shell window, the desktop the system's", ShellWindowKind::DesktopWindow, false, false,
         DesktopShell::Unknown},
        {"no window at all", ShellWindowKind::None, true, false, DesktopShell::Unknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shell, ClassifyDesktopShell(c.window, c.sameUser, c.ownerElevated));
    }
}

}  // namespace
}  // namespace orvane
