#pragma once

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

// Removes the wallpaper image; the style values stay as they are.
void ClearWallpaper();

}  // namespace orvane
