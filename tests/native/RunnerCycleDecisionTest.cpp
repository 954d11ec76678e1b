/*
 * Checks the runner's decisions through tables of cases, with every input passed as a plain value.
 * Most rows start from one steady minute, in which memory and observation agree, and change only
 * what the row is about, so a failing row points at one condition. The decisions tested are
 * whether to draw, whether to set the wallpaper, whether to put off a write that found no room,
 * and which notice to show. Each loop prints the row's name on a mismatch and goes on to the next
 * row.
 */
#include "cycle/RunnerCycle.h"

#include <gtest/gtest.h>

#include <optional>

namespace orvane {
namespace {

// The remembered picture and the observed one share this identity, so the file counts as changed
// only in rows that alter or reset it.
constexpr FileIdentity LeftFile{6220854, 133000000000000000};

// The runner's memory after it drew for a 1920x1080 screen on day 16519.
constexpr DrawnPicture Last{1920, 1080, 16519, LeftFile};

// What it sees a minute later when nothing changed.
CycleObservation Unchanged() { return CycleObservation{1920, 1080, 16519, LeftFile, true, {}}; }

struct DrawCase {
    const char* name;
    // Empty means nothing has been drawn yet, which calls for a picture even when the file found
    // looks right.
    std::optional<DrawnPicture> last;
    CycleObservation now;
    bool draws;
};

// Each call starts from a fresh steady minute, so no row can affect another. The parameter is a
// plain function pointer: a lambda that captures anything would not convert to it.
CycleObservation With(void (*change)(CycleObservation&)) {
    CycleObservation now = Unchanged();
    change(now);
    return now;
}

// An unknown day or a side of zero or less rules drawing out, whatever else changed. Otherwise one
// difference in size, day or file identity is enough. The day is compared for being different, not
// later: 16000 after 16519 draws too. Whose wallpaper is showing plays no part here.
TEST(ShouldDrawPictureTest, DrawsWhenThePictureIsNotWhatTheScreenNeeds) {
    const DrawCase cases[] = {
        {"first cycle", std::nullopt, Unchanged(), true},
        {"first cycle, no file yet", std::nullopt, With([](CycleObservation& o) { o.pictureFile.reset(); }), true},
        {"first cycle, someone else's wallpaper", std::nullopt,
         With([](CycleObservation& o) { o.wallpaperIsOurs = false; }), true},
        {"first cycle, day unknown", std::nullopt, With([](CycleObservation& o) { o.livedDays.reset(); }), false},
        {"first cycle, no screen", std::nullopt, With([](CycleObservation& o) { o.width = o.height = 0; }), false},
        {"nothing changed", Last, Unchanged(), false},
        {"someone else's wallpaper", Last, With([](CycleObservation& o) { o.wallpaperIsOurs = false; }), false},
        {"wider screen", Last, With([](CycleObservation& o) { o.width = 2560; }), true},
        {"taller screen", Last, With([](CycleObservation& o) { o.height = 1200; }), true},
        {"turned to portrait", Last, With([](CycleObservation& o) {
             // Both sides change but the pixel count stays at 2073600, so a comparison by area
             // would miss the turn.
             o.width = 1080;
             o.height = 1920;
         }), true},
        {"the next day", Last, With([](CycleObservation& o) { o.livedDays = 16520; }), true},
        {"the clock set back", Last, With([](CycleObservation& o) { o.livedDays = 16000; }), true},
        {"file deleted", Last, With([](CycleObservation& o) { o.pictureFile.reset(); }), true},
        {"file rewritten", Last, With([](CycleObservation& o) { o.pictureFile->lastWriteTime += 1; }), true},
        {"file replaced by a smaller one", Last, With([](CycleObservation& o) { o.pictureFile->size = 58; }), true},
        {"day unknown", Last, With([](CycleObservation& o) { o.livedDays.reset(); }), false},
        {"day unknown and file deleted", Last, With([](CycleObservation& o) {
             // A deleted file alone draws, as an earlier row shows. Here the unknown day must win
             // over it.
             o.livedDays.reset();
             o.pictureFile.reset();
         }), false},
        {"zero width", Last, With([](CycleObservation& o) { o.width = 0; }), false},
        {"zero height", Last, With([](CycleObservation& o) { o.height = 0; }), false},
        {"negative size", Last, With([](CycleObservation& o) { o.width = o.height = -1; }), false},
        {"no screen and file deleted", Last, With([](CycleObservation& o) {
             // The height stays 1080: one zero side is enough to stop the drawing that the deleted
             // file would cause.
             o.width = 0;
             o.pictureFile.reset();
         }), false},
    };
    for (const DrawCase& c : cases) {
        EXPECT_EQ(ShouldDrawPicture(c.last, c.now), c.draws) << c.name;
    }
}

// An owed apply goes ahead in every case. With none owed, it takes a foreign wallpaper, a picture
// file of ours and a style not locked today, all three together.
TEST(ShouldApplyWallpaperTest, AppliesWhileAnApplyIsOwedOrReplacesSomeoneElses) {
    const struct {
        const char* name;
        bool applyOwed;
        bool wallpaperIsOurs;
        // A first picture has false here and still applies, because the apply is owed.
        bool fileThere;  // at the start of the cycle
        // Under a lock the desktop never looks ours, so without this flag an unchanged picture
        // would be applied again at every look.
        bool styleLockedToday;
        bool applies;
    } cases[] = {
        {"new picture over ours", true, true, true, false, true},
        {"the last apply failed, the desktop looks ours", true, true, true, false, true},
        {"new picture over someone else's", true, false, true, false, true},
        {"first picture, no file before", true, false, false, false, true},
        {"ours and unchanged", false, true, true, false, false},
        {"someone else's, ours still there", false, false, true, false, true},
        {"someone else's, no file of ours", false, false, false, false, false},
        {"ours, file gone and not written", false, true, false, false, false},
        {"settings locked today: never looks ours", false, false, true, true, false},
        {"settings locked today, a new picture", true, false, true, true, true},
    };
    for (const auto& c : cases) {
        CycleObservation now = Unchanged();
        now.wallpaperIsOurs = c.wallpaperIsOurs;
        if (!c.fileThere) now.pictureFile.reset();
        EXPECT_EQ(ShouldApplyWallpaper(now, c.applyOwed, c.styleLockedToday), c.applies) << c.name;
    }
}

// A write that found no room waits while nothing that could make it fit
// has changed.
TEST(WaitsForRoomTest, WaitsWhileTheWriteWouldFindTheSameRoom) {
    // Same size, day and file as the steady minute, so a row differs from it only in what it
    // changes.
    constexpr NoRoomFound Found{1920, 1080, 16519, LeftFile, 398084};
    const struct {
        const char* name;
        std::optional<NoRoomFound> found;
        CycleObservation now;
        // Empty means the free space could not be told. It matches only a failure recorded with
        // unknown room. Any other difference ends the wait, even less room: 1000 against 398084
        // tries again.
        std::optional<std::uint64_t> freeNow;
        bool waits;
    } cases[] = {
        {"no write found no room", std::nullopt, Unchanged(), 398084, false},
        {"the same room", Found, Unchanged(), 398084, true},
        {"more room", Found, Unchanged(), 8000000, false},
        {"less room", Found, Unchanged(), 1000, false},
        {"the room unknown as before", NoRoomFound{1920, 1080, 16519, LeftFile, std::nullopt}, Unchanged(),
         std::nullopt, true},
        {"the room now unknown", Found, Unchanged(), std::nullopt, false},
        {"another screen size", Found, With([](CycleObservation& o) { o.width = 1366; }), 398084, false},
        {"the next day", Found, With([](CycleObservation& o) { o.livedDays = 16520; }), 398084, false},
        {"the file deleted", Found, With([](CycleObservation& o) { o.pictureFile.reset(); }), 398084, false},
        {"the file rewritten", Found, With([](CycleObservation& o) { o.pictureFile->lastWriteTime += 1; }), 398084,
         false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WaitsForRoom(c.found, c.now, c.freeNow), c.waits) << c.name;
    }
}

// A failed write decides first, then a path too long, then a missing picture. With
// FileFault::NoRoom and PathTooLong together, the notice is NoRoom.
TEST(NoticeAfterCycleTest, SaysWhatStandsInTheWayOfTodaysPicture) {
    const struct {
        const char* name;
        std::optional<FileFault> failed;
        // For a write that failed with FileFault::Other this picks the notice: NotCurrent over an
        // old picture, Missing without one.
        bool pictureThere;
        // Of these results only PathTooLong leads to a notice here; a refused apply gives none.
        WallpaperApply lastApply;
        std::optional<PictureNotice> notice;
    } cases[] = {
        {"current and applied", std::nullopt, true, WallpaperApply::Applied, std::nullopt},
        {"current, style refused (said apart)", std::nullopt, true, WallpaperApply::StyleRefused, std::nullopt},
        {"current, kept by a policy (said apart)", std::nullopt, true, WallpaperApply::KeptByPolicy, std::nullopt},
        {"current, an apply refused (tried again)", std::nullopt, true, WallpaperApply::Refused, std::nullopt},
        {"no picture, nothing failed", std::nullopt, false, WallpaperApply::Applied, PictureNotice::Missing},
        {"no room, an old picture there", FileFault::NoRoom, true, WallpaperApply::Applied, PictureNotice::NoRoom},
        {"no room, no picture", FileFault::NoRoom, false, WallpaperApply::Applied, PictureNotice::NoRoom},
        {"a file in the way", FileFault::InTheWay, true, WallpaperApply::Applied, PictureNotice::FileInTheWay},
        {"no right to write", FileFault::NoRight, false, WallpaperApply::Applied, PictureNotice::NoRightToWrite},
        {"no reason known, an old picture", FileFault::Other, true, WallpaperApply::Applied,
         PictureNotice::NotCurrent},
        {"no reason known, no picture", FileFault::Other, false, WallpaperApply::Applied, PictureNotice::Missing},
        {"a path the desktop does not take", std::nullopt, true, WallpaperApply::PathTooLong,
         PictureNotice::PathTooLong},
        {"the write's fault first", FileFault::NoRoom, true, WallpaperApply::PathTooLong, PictureNotice::NoRoom},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NoticeAfterCycle(c.failed, c.pictureThere, c.lastApply), c.notice) << c.name;
    }
}

}  // namespace
}  // namespace orvane
