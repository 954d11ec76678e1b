#include "desktop/WallpaperPolicy.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// Which policies keep the administrator's wallpaper, in a session at the
// console and in a Remote Desktop one.
TEST(PoliciesKeepWallpaper, TheUsersPolicyAtTheConsoleTheRemoteDesktopOneInARemoteSession) {
    const struct {
        const char* name;
        WallpaperPolicies policies;
        bool keeps;
    } cases[] = {
        {"no policy", {false, false, false}, false},
        {"the user's policy names a wallpaper", {true, false, false}, true},
        // Read only in a remote session; where it were, it would not apply.
        {"the Remote Desktop policy, at the console", {false, false, true}, false},
        // The user's policy does not apply to Remote Desktop sessions.
        {"the user's policy, in a remote session", {true, true, false}, false},
        {"a remote session without the wallpaper", {false, true, true}, true},
        {"both, in a remote session", {true, true, true}, true},
        {"a remote session, no policy", {false, true, false}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.keeps, PoliciesKeepWallpaper(c.policies)) << c.name;
    }
}

}  // namespace
}  // namespace orvane
