#pragma once

namespace orvane {

// How a Start starts the runner, which must run at the level of the user's
// desktop: a runner with an administrator's token could not be ended by a
// later ordinary dialog and would hear no notice from the user's shell;
// one with another account's credentials would draw that account's date.
enum class RunnerLaunch {
    Directly,             // as this process's child: it runs at the desktop's level
    ThroughDesktopShell,  // as a child of the desktop's shell: this process is above its level
    AnotherAccount,       // refused: this process runs with another account's credentials
    NoDesktopShell,       // refused: above the desktop's level, and no shell of this user runs to start it
};

// The desktop's shell, as this process sees it.
enum class DesktopShell {
    ThisUsers,          // this user's, at the user's ordinary level
    ThisUsersElevated,  // this user's, elevated too (where elevation is turned off)
    AnotherUsers,       // another account's: this process runs with other credentials
    Unknown,            // none runs, or it cannot be looked at
};

// Where the desktop's shell was looked for.
enum class ShellWindowKind {
    None,           // no window: no shell runs (Explorer restarting, say)
    ShellWindow,    // the window the shell registered as the desktop's shell window
    DesktopWindow,  // none registered: the desktop window, which a shell of the user's may own (Wine's)
};

// The desktop's shell from the owner of the window where it was looked
// for: `sameUser`, the owner runs as this process's user, `ownerElevated`
// with an elevated token. A desktop window that another account owns is
// the system's (on Windows the desktop window is never a shell's): no shell.
inline DesktopShell ClassifyDesktopShell(ShellWindowKind window, bool sameUser, bool ownerElevated) {
    if (window == ShellWindowKind::None) return DesktopShell::Unknown;
    if (!sameUser) return window == ShellWindowKind::ShellWindow ? DesktopShell::AnotherUsers : DesktopShell::Unknown;
    return ownerElevated ? DesktopShell::ThisUsersElevated : DesktopShell::ThisUsers;
}

// `elevated`: this process runs with an elevated token.
inline RunnerLaunch ChooseRunnerLaunch(bool elevated, DesktopShell shell) {
    if (shell == DesktopShell::AnotherUsers) return RunnerLaunch::AnotherAccount;
    if (!elevated || shell == DesktopShell::ThisUsersElevated) return RunnerLaunch::Directly;
    return shell == DesktopShell::ThisUsers ? RunnerLaunch::ThroughDesktopShell : RunnerLaunch::NoDesktopShell;
}

enum class ControlButton { Start, Stop };

// Whether `button` refuses, before it changes anything, where a Start
// would launch as `launch`. With another account's credentials both do:
// that account's runner, wallpaper and Startup copy are not the ones the
// user sees, and a Stop there would end another account's grid and leave
// the user's own to come back at the next logon. Stop starts nothing, so a
// missing shell is nothing to it.
inline bool ButtonRefuses(ControlButton button, RunnerLaunch launch) {
    if (launch == RunnerLaunch::AnotherAccount) return true;
    return button == ControlButton::Start && launch == RunnerLaunch::NoDesktopShell;
}

}  // namespace orvane
