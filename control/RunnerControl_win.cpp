#include "control/RunnerControl_win.h"

#include "control/Elevation_win.h"
#include "control/RunnerProcess_win.h"
#include "control/StartupCopy_win.h"
#include "desktop/WallpaperPolicy_win.h"
#include "desktop/Wallpaper_win.h"
#include "session/SessionLocks_win.h"
#include "setting/BirthDateSetting_win.h"

namespace orvane {

ControlOutcome StartRunner(const char* birthDate) {
    const UniqueOwnedMutex turn = WaitForControlTurn();
    if (!turn) return ControlOutcome::Busy;
    // A runner of an administrator's token, or of another account's, could
    // not be started at the user's level: found out before anything changes.
    if (HowToLaunchRunner() == RunnerLaunch::Refused) return ControlOutcome::NotAtUserLevel;
    // A copy held so could be neither replaced nor started again once its
    // runner had ended, and the grid would go out: found out before
    // anything changes, the runner and the stored date stay as they are.
    if (RunnerCopyIsHeldUnshared()) return ControlOutcome::CopyHeldOpen;
    // A runner started without the new date would draw the old one.
    if (!WriteBirthDateSetting(birthDate)) return ControlOutcome::SettingNotStored;
    // A runner left running would keep the copy in use, or outlive the new one.
    switch (EndRunners()) {
    case RunnersEnd::NoneLeft: break;
    case RunnersEnd::NotEnded: return ControlOutcome::RunnerNotEnded;
    case RunnersEnd::CouldNotLook: return ControlOutcome::RunnersNotSeen;
    }
    if (InstallRunnerCopy()) {
        if (!LaunchRunnerCopy()) return ControlOutcome::CopyNotStarted;
        // The runner runs; what Windows does with it is said as well.
        if (WallpaperIsSetByPolicy()) return ControlOutcome::WallpaperLocked;
        return RunnerCopyIsTurnedOff() ? ControlOutcome::CopyTurnedOff : ControlOutcome::Done;
    }
    // The runner cannot be left running while the copy is replaced (its
    // running file cannot be overwritten), so a copy that another program
    // holds but lets others read is found only now: the copy still in place
    // runs again rather than the grid going out.
    return LaunchRunnerCopy() ? ControlOutcome::CopyNotReplaced : ControlOutcome::CopyNotInstalled;
}

ControlOutcome StopRunner() {
    const UniqueOwnedMutex turn = WaitForControlTurn();
    if (!turn) return ControlOutcome::Busy;
    const RunnersEnd ended = EndRunners();
    ClearWallpaper();
    const bool removed = RemoveRunnerCopy();
    if (ended == RunnersEnd::NotEnded) return ControlOutcome::RunnerNotEnded;
    if (ended == RunnersEnd::CouldNotLook) return ControlOutcome::RunnersNotSeen;
    return removed ? ControlOutcome::Done : ControlOutcome::CopyNotRemoved;
}

}  // namespace orvane
