#pragma once

#include <optional>
#include <string>
#include <vector>

#include "desktop/WallpaperApply.h"
#include "framework/ComApartment_win.h"
#include "framework/ComPtr_win.h"
#include "framework/FilePath.h"

// Declared by shobjidl.h for Windows 8 on only (MonitorWallpapers_win.cpp).
struct IDesktopWallpaper;

namespace orvane {

// The desktop's wallpaper object (IDesktopWallpaper, Windows 8 on), which
// gives each monitor a wallpaper of its own. COM is initialised on the
// thread that first needs it, for the life of this object, and the object
// made once and kept; where Windows has none (Windows 7; Wine answers
// REGDB_E_CLASSNOTREG) it is not asked for again.
class MonitorWallpapers {
public:
    struct Monitor {
        std::wstring id;
        int width = 0;
        int height = 0;
    };

    MonitorWallpapers();
    ~MonitorWallpapers();
    MonitorWallpapers(const MonitorWallpapers&) = delete;
    MonitorWallpapers& operator=(const MonitorWallpapers&) = delete;

    // Every monitor the object lists now, with its size in device pixels;
    // nothing without the object, or when it cannot list them.
    std::optional<std::vector<Monitor>> List();
    // Whether the monitor `id` shows the file at `path`, stretched.
    bool Shows(const std::wstring& id, const FilePath& path);
    // Makes the file at `path` the stretched wallpaper of the monitor `id`:
    // stretched like the one picture, a picture of the monitor's size shows
    // unscaled, and one made for its size before a change still covers it.
    WallpaperApply Apply(const std::wstring& id, const FilePath& path);
    // Removes the wallpaper image of every monitor.
    void ClearAll();

private:
    // The object, made where it is missing; null where Windows has none.
    IDesktopWallpaper* Object();

    std::optional<ComApartment> com_;
    ComPtr<IDesktopWallpaper> object_;
    bool missing_ = false;
};

}  // namespace orvane
