#pragma once

namespace orvane {

// Whether Windows keeps a wallpaper of the administrator's in place: a
// policy names the wallpaper or forbids changing it, for the user or for
// the machine, or a Remote Desktop session removes it. There the
// wallpaper's settings can be written, but the desktop does not show what
// they name.
bool WallpaperIsSetByPolicy();

}  // namespace orvane
