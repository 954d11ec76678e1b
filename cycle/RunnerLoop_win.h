#pragma once

#include <optional>

#include "cycle/RunnerCycle.h"
#include "desktop/MessageNotice_win.h"
#include "framework/FilePath.h"
#include "grid/BirthDate.h"

namespace orvane {

// The path of "Orvane.bmp" in the user's temporary folder; nothing when the
// folder cannot be determined or the path would not fit MAX_PATH.
std::optional<FilePath> ImageFilePath();

// The runner's cycle on Windows: RunCycle with the screen, the clock, the
// file system and the desktop, remembering what it drew between cycles.
class RunnerCycle final : public CyclePlatform {
public:
    RunnerCycle(const BirthDate& birth, FilePath picture);

    void Run() { RunCycle(*this, picture_, memory_); }
    // The desktop may have dropped the picture while the profile still
    // names it (after a resume, a display change, a restarted shell): the
    // next cycle applies it even so.
    void OweApply() { memory_.applyOwed = true; }

    bool MissingPictureShown() const { return missingPicture_.IsShown(); }

private:
    ScreenSize Screen() override;
    std::optional<int> LivedDays() override;
    std::optional<FileIdentity> PictureFile() override;
    bool WallpaperIsOurs() override;
    WallpaperApply ApplyWallpaper() override;
    void ShowMissingPicture() override { missingPicture_.Show(); }
    void DismissMissingPicture() override { missingPicture_.Dismiss(); }
    void ShowSettingsLocked() override { settingsLocked_.Show(); }

    BirthDate birth_;
    FilePath picture_;
    CycleMemory memory_;
    MessageNotice missingPicture_{MissingPictureText};
    MessageNotice settingsLocked_{SettingsLockedText};
};

// The runner: reads the birth date once, then runs a cycle at once on each
// notice of the system that may change what the desktop shows, at local
// midnight, and a minute after the last cycle, until the session ends.
// Returns at once, having changed nothing, when the setting is not a usable
// date or there is nowhere to write the picture.
void RunnerLoop();

}  // namespace orvane
