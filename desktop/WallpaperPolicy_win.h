#pragma once

namespace orvane {

// Whether a policy keeps a wallpaper of the administrator's in place in this
// session (PoliciesKeepWallpaper): there the wallpaper's settings can be
// written, but the desktop does not show what they name. A few registry
// reads.
bool WallpaperIsSetByPolicy();

}  // namespace orvane
