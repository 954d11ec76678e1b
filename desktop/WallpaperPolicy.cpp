#include "desktop/WallpaperPolicy.h"

namespace orvane {

bool PoliciesKeepWallpaper(const WallpaperPolicies& policies) {
    if (policies.remoteSession) return policies.remoteDesktopRemovesWallpaper;
    return policies.userPolicyNamesWallpaper;
}

}  // namespace orvane
