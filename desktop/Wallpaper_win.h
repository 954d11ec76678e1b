#pragma once

namespace orvane {

// Makes the image file at `path` the stretched, untiled desktop wallpaper.
// A missing file is reported in a message box and changes nothing.
void ApplyWallpaper(const char* path);

// Removes the wallpaper image; the style values stay as they are.
void ClearWallpaper();

}  // namespace orvane
