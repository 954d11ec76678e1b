#include "control/RunnerLaunch.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// A Start above the desktop's level never starts the runner itself: it goes
// through the user's own desktop shell, or not at all; with another
// account's credentials, at no level.
TEST(ChooseRunnerLaunchTest, TheRunnerRunsAtTheDesktopsLevelOrNotAtAll) {
    const struct {
        const char* what;
        bool elevated;
        DesktopShell shell;
        RunnerLaunch launch;
    } cases[] = {
        {"an ordinary dialog", false, DesktopShell::ThisUsers, RunnerLaunch::Directly},
        {"an ordinary dialog, the shell not seen", false, DesktopShell::Unknown, RunnerLaunch::Directly},
        {"an ordinary dialog of another account", false, DesktopShell::AnotherUsers, RunnerLaunch::Refused},
        {"run as administrator", true, DesktopShell::ThisUsers, RunnerLaunch::ThroughDesktopShell},
        {"elevation turned off: the shell elevated too", true, DesktopShell::ThisUsersElevated,
         RunnerLaunch::Directly},
        {"run as administrator with no shell", true, DesktopShell::Unknown, RunnerLaunch::Refused},
        {"run with an administrator's credentials", true, DesktopShell::AnotherUsers, RunnerLaunch::Refused},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.launch, ChooseRunnerLaunch(c.elevated, c.shell));
    }
}

}  // namespace
}  // namespace orvane
