#pragma once

namespace orvane {

// How a Start or a Stop ended.
enum class ControlOutcome {
    Done,
    Busy,              // another dialog's Start or Stop did not finish in time
    AnotherAccount,    // this process runs with another account's credentials: nothing changed
    NoDesktopShell,    // elevated, with no desktop shell of this user to start the runner: nothing changed
    SettingNotStored,  // the birth date could not be written
    RunnerNotEnded,    // a runner of this session could not be ended
    RunnersNotSeen,    // the processes could not be looked at: a runner may still run
    CopyNotInstalled,  // the Startup copy could not be written, nor the one in place started
    CopyNotStarted,    // the Startup copy was written, but would not start
    CopyNotReplaced,   // the Startup copy could not be written; the one in place runs again
    CopyHeldOpen,      // another program holds the Startup copy unshared; nothing was changed
    CopyNotRemoved,    // the Startup copy could not be deleted
    CopyTurnedOff,     // started, but the user has turned the Startup copy off: no logon starts it
    WallpaperLocked,   // started, but a policy keeps the administrator's wallpaper: the grid never shows
    ZoneMarkKept,      // started, but the copy keeps its downloaded mark: the shell asks before it runs it at logon
    RunnerEnded,       // the runner started ended without drawing the grid
    GridNotDrawn,      // the runner runs, but could not draw the grid: its own message says why
    GridNotInTime,     // the runner runs, but has not drawn the grid in its time
};

// Start: stores `birthDate` as the setting, ends the runners of this session,
// puts the running executable into the Startup folder as the runner,
// starts that copy and waits until it has drawn the grid of the new date
// (or ended, or said why it cannot, or used its time). All of it within one
// turn, so that the runner left by
// two Starts at once draws the date of the Start that ran last. A copy that
// another program holds without letting others read it could be neither
// replaced nor started: then nothing is stored or ended. When the copy
// cannot be replaced otherwise, the copy in place is started instead, so
// that a Start that fails there leaves a runner going; it draws the stored
// date.
ControlOutcome StartRunner(const char* birthDate);

// Stop: ends the runners of this session, clears the wallpaper and deletes
// the Startup copy; with no copy there, nothing is missing. With another
// account's credentials it changes nothing, as Start does.
ControlOutcome StopRunner();

}  // namespace orvane
