/*
 * Both answers follow from the arguments alone; what is remembered between cycles is the caller's.
 */
#include "cycle/CycleDecision.h"

namespace orvane {

// A missing picture file is an empty optional, unequal to any identity, so it is drawn again.
bool ShouldDrawPicture(const std::optional<DrawnPicture>& last, const CycleObservation& now) {
    if (now.width <= 0 || now.height <= 0 || !now.livedDays) return false;
    return !last || last->width != now.width || last->height != now.height || last->livedDays != *now.livedDays ||
           now.pictureFile != last->file;
}

bool ShouldApplyWallpaper(const CycleObservation& now, bool applyOwed, bool styleLockedToday) {
    return applyOwed || (!now.wallpaperIsOurs && now.pictureFile && !styleLockedToday);
}

}  // namespace orvane
