#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cycle/RunnerCycle.h"
#include "desktop/MessageNotice_win.h"
#include "desktop/MonitorWallpapers_win.h"
#include "grid/BirthDate.h"
#include "res/resource.h"

namespace orvane {

// What the runner's cycle asks of Windows: the primary screen, the
// monitors where there are several, the local clock counting the days from
// the birth date, the desktop's wallpaper and the runner's messages.
class WindowsCyclePlatform final : public CyclePlatform {
public:
    explicit WindowsCyclePlatform(const BirthDate& birth) : birth_(birth) {}

private:
    ScreenSize Screen() override;
    // One monitor: none, and no COM. Several: those of the desktop's
    // wallpaper object, where Windows has one.
    std::vector<ScreenSize> Monitors() override;
    bool MonitorShows(std::size_t monitor, const FilePath& picture) override;
    WallpaperApply ApplyToMonitor(std::size_t monitor, const FilePath& picture) override;
    std::optional<int> LivedDays() override;
    bool WallpaperIsOurs(const FilePath& picture) override;
    WallpaperApply ApplyWallpaper(const FilePath& picture) override;
    bool WallpaperKeptByPolicy() override;
    void ShowPictureNotice(PictureNotice notice) override;
    void DismissPictureNotice() override { pictureNotice_.reset(); }
    void ShowSettingsLocked() override { settingsLocked_.Show(); }

    BirthDate birth_;
    MonitorWallpapers monitorWallpapers_;
    // The monitors' identifiers, in the order of the last Monitors().
    std::vector<std::wstring> monitorIds_;
    // One at a time: a notice goes when it is dismissed or another comes.
    std::optional<MessageNotice> pictureNotice_;
    MessageNotice settingsLocked_{IDS_SETTINGS_LOCKED};
};

}  // namespace orvane
