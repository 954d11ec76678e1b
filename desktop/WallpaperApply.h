#pragma once

namespace orvane {

// How an apply of the wallpaper went.
enum class WallpaperApply {
    Applied,
    // The picture is the wallpaper, but its style values were refused: the
    // desktop's settings are locked, as on a managed machine, and the
    // wallpaper never shows the way the runner sets it.
    StyleRefused,
    // Every write succeeded, but a policy keeps the administrator's
    // wallpaper on the desktop (WallpaperIsSetByPolicy) until it is lifted.
    KeptByPolicy,
    // The system did not take the picture.
    Refused,
    // The picture's path is longer than the desktop takes, and has no
    // shorter form that it takes.
    PathTooLong,
};

}  // namespace orvane
