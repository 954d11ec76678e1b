#pragma once

namespace orvane {

// How a Start starts the runner, which must run at the level of the user's
// desktop: a runner with an administrator's token could not be ended by a
// later ordinary dialog and would hear no notice from the user's shell;
// one with another account's credentials would draw that account's date.
enum class RunnerLaunch {
    Directly,             // as this process's child: it runs at the desktop's level
    ThroughDesktopShell,  // as a child of the desktop's shell: this process is above its level
    Refused,              // no way to the desktop's level: no shell of this user to start it
};

// The desktop's shell, as this process sees it.
enum class DesktopShell {
    ThisUsers,          // this user's, at the user's ordinary level
    ThisUsersElevated,  // this user's, elevated too (where elevation is turned off)
    AnotherUsers,       // another account's: this process runs with other credentials
    Unknown,            // none runs, or it cannot be looked at
};

// `elevated`: this process runs with an elevated token.
inline RunnerLaunch ChooseRunnerLaunch(bool elevated, DesktopShell shell) {
    if (shell == DesktopShell::AnotherUsers) return RunnerLaunch::Refused;
    if (!elevated || shell == DesktopShell::ThisUsersElevated) return RunnerLaunch::Directly;
    return shell == DesktopShell::ThisUsers ? RunnerLaunch::ThroughDesktopShell : RunnerLaunch::Refused;
}

}  // namespace orvane
