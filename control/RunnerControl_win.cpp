#include "control/RunnerControl_win.h"

#include <optional>

#include "control/Elevation_win.h"
#include "control/RunnerDrawWait_win.h"
#include "control/RunnerProcess_win.h"
#include "control/RunnerStart_win.h"
#include "control/StartupCopy_win.h"
#include "desktop/WallpaperPolicy_win.h"
#include "desktop/Wallpaper_win.h"
#include "session/SessionLocks_win.h"
#include "setting/BirthDateSetting_win.h"

namespace orvane {
namespace {

// Why a button refused at this level.
ControlOutcome Refusal(RunnerLaunch launch) {
    return launch == RunnerLaunch::AnotherAccount ? ControlOutcome::AnotherAccount : ControlOutcome::NoDesktopShell;
}

// What the runner just started did with the new date.
std::optional<ControlOutcome> NotDrawn(RunnerDraw draw) {
    switch (draw) {
    case RunnerDraw::Drawn:
    case RunnerDraw::StillWaiting: break;
    case RunnerDraw::Ended: return ControlOutcome::RunnerEnded;
    case RunnerDraw::SaysWhy: return ControlOutcome::GridNotDrawn;
    case RunnerDraw::NotInTime: return ControlOutcome::GridNotInTime;
    }
    return std::nullopt;
}

}  // namespace

ControlOutcome StartRunner(const char* birthDate) {
    const UniqueOwnedMutex turn = WaitForControlTurn();
    if (!turn) return ControlOutcome::Busy;
    // A runner of an administrator's token, or of another account's, could
    // not be started at the user's level: found out before anything changes.
    const RunnerLaunch launch = HowToLaunchRunner();
    if (ButtonRefuses(ControlButton::Start, launch)) return Refusal(launch);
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
    const CopyInstall installed = InstallRunnerCopy();
    if (installed != CopyInstall::Failed) {
        const UniqueHandle runner = LaunchRunnerCopy(launch);
        if (!runner) return ControlOutcome::CopyNotStarted;
        if (const std::optional<ControlOutcome> failed = NotDrawn(WaitForRunnerToDraw(runner.Get(), birthDate)))
            return *failed;
        // The runner has drawn; what Windows does with it is said as well.
        if (WallpaperIsSetByPolicy()) return ControlOutcome::WallpaperLocked;
        if (RunnerCopyIsTurnedOff()) return ControlOutcome::CopyTurnedOff;
        return installed == CopyInstall::ZoneMarkKept ? ControlOutcome::ZoneMarkKept : ControlOutcome::Done;
    }
    // The runner cannot be left running while the copy is replaced (its
    // running file cannot be overwritten), so a copy that another program
    // holds but lets others read is found only now: the copy still in place
    // runs again rather than the grid going out.
    return LaunchRunnerCopy(launch) ? ControlOutcome::CopyNotReplaced : ControlOutcome::CopyNotInstalled;
}

ControlOutcome StopRunner() {
    const UniqueOwnedMutex turn = WaitForControlTurn();
    if (!turn) return ControlOutcome::Busy;
    // Another account's runner, wallpaper and Startup copy are not the
    // user's: ending them would leave the user's own grid to come back.
    const RunnerLaunch launch = HowToLaunchRunner();
    if (ButtonRefuses(ControlButton::Stop, launch)) return Refusal(launch);
    const RunnersEnd ended = EndRunners();
    ClearWallpaper();
    const bool removed = RemoveRunnerCopy();
    if (ended == RunnersEnd::NotEnded) return ControlOutcome::RunnerNotEnded;
    if (ended == RunnersEnd::CouldNotLook) return ControlOutcome::RunnersNotSeen;
    return removed ? ControlOutcome::Done : ControlOutcome::CopyNotRemoved;
}

}  // namespace orvane
