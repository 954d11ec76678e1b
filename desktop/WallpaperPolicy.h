#pragma once

namespace orvane {

// What the wallpaper's policies say for this session, as read from the
// registry.
struct WallpaperPolicies {
    // The user's Desktop Wallpaper policy names a picture.
    bool userPolicyNamesWallpaper = false;
    // The session is a Remote Desktop one.
    bool remoteSession = false;
    // The machine's Remote Desktop policy removes the wallpaper of remote
    // sessions.
    bool remoteDesktopRemovesWallpaper = false;
};

// Whether Windows keeps the administrator's wallpaper (or none) on the
// desktop whatever a program sets: the user's Desktop Wallpaper policy
// outside a Remote Desktop session (Microsoft documents that it does not
// apply to those), the Remote Desktop policy inside one. Preventing changes
// to the background alone locks nothing: it takes the Desktop Wallpaper
// policy too.
bool PoliciesKeepWallpaper(const WallpaperPolicies& policies);

}  // namespace orvane
