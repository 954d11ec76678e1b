#pragma once

#include <optional>
#include <string>

#include "desktop/WallpaperApply.h"
#include "framework/FilePath.h"

namespace orvane {

// Makes the image file at `path` the stretched, untiled desktop wallpaper,
// stored in the user's profile and announced to every window. A path of
// MAX_PATH or more (in the "\\?\" form of the file calls) is given to the
// desktop with its folder in short form; PathTooLong, with nothing
// written, where that is no shorter.
WallpaperApply ApplyWallpaper(const FilePath& path);

// Whether the desktop shows the file at `path` the way ApplyWallpaper
// leaves it: that file, stretched and untiled.
bool WallpaperIs(const FilePath& path);

// Removes the wallpaper image, from every monitor where several have
// wallpapers of their own (desktop/MonitorWallpapers_win.h); the style
// values stay as they are.
void ClearWallpaper();

// Whether two paths name the same file, however each is spelt: in short or
// long form, in any case.
bool SamePath(const std::wstring& a, const std::wstring& b);

// The path of the file at `path` that the desktop takes, shorter than
// MAX_PATH: the path itself without its "\\?\", or else the short form of
// its folder ("C:\Users\ADMINI~1\...") and its name; nothing when neither
// is that short.
std::optional<std::wstring> DesktopPath(const FilePath& path);

}  // namespace orvane
