#include "cycle/RunnerCycle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/FileOps.h"
#include "picture/BmpLayout.h"
#include "picture/DayGridFile.h"
#include "picture/PictureFile.h"
#include "picture/PictureSeal.h"
#include "cycle/MonitorPictures.h"
#include "tests/native/TempFolder.h"
#include "tests/support/StoredBytes.h"

namespace orvane {
namespace {

namespace fs = std::filesystem;

enum class Call { Screen, LivedDays, WallpaperIsOurs, Apply, Show, Dismiss };

// The system as a cycle sees it: a screen, a clock and a desktop of the
// test's making (the picture file is real, and the cycle's own). Any one
// call can be made to throw std::bad_alloc once, as when memory runs short
// inside it, or a std::length_error every time, as a fault of the code
// would.
class FakePlatform final : public CyclePlatform {
public:
    ScreenSize Screen() override { return Made(Call::Screen, screen); }
    std::vector<ScreenSize> Monitors() override { return monitors; }
    bool MonitorShows(std::size_t monitor, const FilePath& picture) override {
        return monitorShows.at(monitor) == picture;
    }
    WallpaperApply ApplyToMonitor(std::size_t monitor, const FilePath& picture) override {
        monitorShows.at(monitor) = picture;
        ++monitorApplies;
        return WallpaperApply::Applied;
    }
    std::optional<int> LivedDays() override { return Made(Call::LivedDays, livedDays); }
    bool WallpaperIsOurs(const FilePath& picture) override {
        askedAbout = picture;
        return Made(Call::WallpaperIsOurs, wallpaperIsOurs);
    }
    // The profile names the picture even when the system then fails to load
    // it: the desktop looks like ours either way.
    // Where the style is locked or a policy keeps the administrator's
    // picture, the desktop never looks like ours.
    WallpaperApply ApplyWallpaper(const FilePath& picture) override {
        Made(Call::Apply, 0);
        ++applies;
        wallpaperIsOurs = !styleLocked && !keptByPolicy;
        shows = applySucceeds ? picture : FilePath();
        if (!applySucceeds) return WallpaperApply::Refused;
        if (styleLocked) return WallpaperApply::StyleRefused;
        return keptByPolicy ? WallpaperApply::KeptByPolicy : WallpaperApply::Applied;
    }
    bool WallpaperKeptByPolicy() override {
        ++policyReads;
        return keptByPolicy;
    }
    void ShowPictureNotice(PictureNotice shown) override {
        Made(Call::Show, 0);
        notice = shown;
        ++noticesShown;
        noticeShown = true;
    }
    void DismissPictureNotice() override {
        noticeShown = Made(Call::Dismiss, false);
        notice.reset();
    }
    void ShowSettingsLocked() override { ++lockedSaid; }

    ScreenSize screen{96, 64};
    // Where each monitor has a picture of its own size: their sizes, what
    // each shows, and the applies to them.
    std::vector<ScreenSize> monitors;
    std::vector<FilePath> monitorShows;
    int monitorApplies = 0;
    std::optional<int> livedDays = 16519;
    bool wallpaperIsOurs = false;
    bool applySucceeds = true;
    bool styleLocked = false;
    bool keptByPolicy = false;
    int policyReads = 0;
    int lockedSaid = 0;
    // The file the desktop shows: the one of the last apply that succeeded.
    FilePath shows;
    int applies = 0;
    // The file the desktop was last asked whether it shows.
    FilePath askedAbout;
    bool noticeShown = false;
    // The last notice shown, and how many were shown.
    std::optional<PictureNotice> notice;
    int noticesShown = 0;
    // The call that throws, the next time it is made, or every time.
    std::optional<Call> throwing;
    bool throwsEveryTime = false;

private:
    template <class T>
    T Made(Call call, T result) {
        if (throwing == call) {
            if (throwsEveryTime) throw std::length_error("no such picture");
            throwing.reset();
            throw std::bad_alloc();
        }
        return result;
    }
};

class RunnerCycleTest : public testing::Test {
protected:
    void Run() { cycle_.Run(platform_); }
    std::optional<FileIdentity> Picture() const { return IdentifyRegularFile(picture_); }
    // The whole grid file of the fake screen is there, shown, and nothing else.
    void ExpectPictureShown() const {
        const std::optional<FileIdentity> file = Picture();
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->size, BmpLayout(platform_.screen.width, platform_.screen.height).FileSize());
        EXPECT_FALSE(fs::exists(StagingPath(picture_)));
        EXPECT_EQ(platform_.shows, picture_);
        EXPECT_EQ(platform_.askedAbout, picture_);
        EXPECT_FALSE(platform_.noticeShown);
    }

    TempFolder folder_;
    std::string picture_ = folder_.File("Orvane.bmp");
    FakePlatform platform_;
    RunnerCycle cycle_{picture_};
};

TEST_F(RunnerCycleTest, DrawsAndAppliesOnceThenLeavesEverythingAlone) {
    Run();
    ExpectPictureShown();
    EXPECT_EQ(platform_.applies, 1);
    const std::optional<FileIdentity> first = Picture();

    for (int minute = 0; minute < 3; ++minute) {
        Run();
        EXPECT_EQ(Picture(), first) << "written again";
        EXPECT_EQ(platform_.applies, 1) << "applied again";
    }
}

TEST_F(RunnerCycleTest, AFailedApplyIsTriedAgainEachCycleUntilOneSucceeds) {
    platform_.applySucceeds = false;
    Run();
    const std::optional<FileIdentity> written = Picture();
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(platform_.applies, 1);
    for (int minute = 2; minute <= 4; ++minute) {
        Run();
        EXPECT_EQ(platform_.applies, minute) << "the desktop looks ours, but the picture was never taken";
    }

    platform_.applySucceeds = true;
    Run();
    EXPECT_EQ(platform_.applies, 5);
    Run();
    EXPECT_EQ(platform_.applies, 5) << "applied again after it succeeded";
    EXPECT_EQ(Picture(), written) << "written again";
    ExpectPictureShown();
}

// Announcements per hour where the desktop's settings are locked: one a
// day, not one a minute.
TEST_F(RunnerCycleTest, LockedSettingsAreAppliedOnceADayAndSaidOnce) {
    platform_.styleLocked = true;
    for (int minute = 0; minute < 60; ++minute) Run();
    EXPECT_EQ(platform_.applies, 1);
    EXPECT_EQ(platform_.lockedSaid, 1);
    EXPECT_EQ(platform_.policyReads, 0) << "no policy to watch for";

    // The next day's picture is applied, and someone else's wallpaper is
    // replaced that day once more, not each minute; nothing is said again.
    ++*platform_.livedDays;
    Run();
    EXPECT_EQ(platform_.applies, 2);
    platform_.wallpaperIsOurs = false;
    for (int minute = 0; minute < 60; ++minute) Run();
    EXPECT_EQ(platform_.applies, 2);
    ++*platform_.livedDays;
    Run();
    EXPECT_EQ(platform_.applies, 3);
    EXPECT_EQ(platform_.lockedSaid, 1);

    // Unlocked again: back to applying whenever the desktop is not ours.
    platform_.styleLocked = false;
    cycle_.OweApply();  // as after a resume
    Run();
    EXPECT_EQ(platform_.applies, 4);
    platform_.wallpaperIsOurs = false;
    Run();
    EXPECT_EQ(platform_.applies, 5);
}

// Where a policy keeps the administrator's wallpaper, the runner applies
// once a day and says so once, as for locked settings, and reads the policy
// at each look: the minute it is lifted, the picture is applied again,
// whether or not the desktop looked like ours meanwhile (the profile may
// name the picture while the desktop shows the policy's).
TEST(RunnerCycleUnderAPolicyTest, ALiftedPolicyIsNoticedAtTheNextLook) {
    for (const bool looksOurs : {false, true}) {
        SCOPED_TRACE(looksOurs ? "the desktop looks ours" : "the desktop shows another picture");
        TempFolder folder;
        FakePlatform platform;
        RunnerCycle cycle{folder.File("Orvane.bmp")};
        platform.keptByPolicy = true;
        cycle.Run(platform);
        EXPECT_EQ(platform.applies, 1);
        EXPECT_EQ(platform.lockedSaid, 1);
        platform.wallpaperIsOurs = looksOurs;
        const int readsBefore = platform.policyReads;
        for (int minute = 0; minute < 10; ++minute) cycle.Run(platform);
        EXPECT_EQ(platform.applies, 1) << "applied while the policy holds";
        EXPECT_EQ(platform.policyReads - readsBefore, 10) << "one policy read a minute";

        platform.keptByPolicy = false;
        cycle.Run(platform);
        EXPECT_EQ(platform.applies, 2) << "the lifted policy went unnoticed";
        EXPECT_TRUE(platform.wallpaperIsOurs);
        const int readsAfter = platform.policyReads;
        for (int minute = 0; minute < 3; ++minute) cycle.Run(platform);
        EXPECT_EQ(platform.applies, 2);
        EXPECT_EQ(platform.policyReads, readsAfter) << "the policy read after it was lifted";
        EXPECT_EQ(platform.lockedSaid, 1);
    }
}

// A cycle of its own for one case of a table: a fresh folder, in which a
// folder may have taken the picture's name, so that nothing can be written.
struct CaseCycle {
    explicit CaseCycle(bool pictureBlocked) {
        if (pictureBlocked) fs::create_directory(picture);
    }

    TempFolder folder;
    std::string picture = folder.File("Orvane.bmp");
    FakePlatform platform;
    RunnerCycle cycle{picture};
};

// Nothing is applied while there is no picture, whichever the reason.
TEST(RunnerCycleNoPictureTest, TheNoticeShowsWhileThereIsNoPictureAndGoesWithIt) {
    const struct {
        const char* name;
        CyclePlatform::ScreenSize screen;
        bool pictureBlocked;  // a folder has the picture's name
    } cases[] = {
        {"no screen to draw for", {0, 0}, false},
        {"a folder where the picture goes", {96, 64}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseCycle fresh(c.pictureBlocked);
        auto& [folder, picture, platform, cycle] = fresh;
        platform.screen = c.screen;
        for (int minute = 0; minute < 2; ++minute) {
            cycle.Run(platform);
            EXPECT_TRUE(platform.noticeShown);
            EXPECT_EQ(platform.applies, 0);
        }

        platform.screen = {96, 64};
        fs::remove(picture);
        cycle.Run(platform);
        EXPECT_FALSE(platform.noticeShown);
        EXPECT_EQ(platform.applies, 1);
        EXPECT_EQ(platform.shows, picture);
        EXPECT_TRUE(IdentifyRegularFile(picture).has_value());
    }
}

// The file's inode and contents: the same inode is the same file, written
// in place.
struct FileState {
    ino_t inode = 0;
    std::string contents;
};

FileState StateOf(const std::string& path) {
    struct stat status {};
    stat(path.c_str(), &status);
    return FileState{status.st_ino, ReadWholeFile(path)};
}

std::string WholePicture(int width, int height, int livedDays) {
    TempFolder folder;
    const std::string path = folder.File("whole.bmp");
    EXPECT_TRUE(ReplaceFileContents(path, DayGridFile(width, height, livedDays), PictureSeal(livedDays)));
    return ReadWholeFile(path);
}

// A runner that starts (at a logon, or by Start) finds the picture that
// the one before it left: today's is left untouched and, when the desktop
// shows it, not applied again; the day before's turns in place.
TEST_F(RunnerCycleTest, ANewRunnerWritesOnlyWhatTheFileItFindsLacks) {
    platform_.screen = {1366, 768};
    const struct {
        const char* name;
        int daysInFile;
        bool wallpaperIsOurs;
        int applies;
    } cases[] = {
        {"today's picture, shown", 16519, true, 0},
        {"today's picture, someone else's wallpaper", 16519, false, 1},
        {"the day before's picture", 16518, true, 1},
        {"a week before's picture", 16512, true, 1},
    };
    const std::string today = WholePicture(1366, 768, 16519);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(ReplaceFileContents(picture_, DayGridFile(1366, 768, c.daysInFile), PictureSeal(c.daysInFile)));
        const FileState before = StateOf(picture_);
        platform_.wallpaperIsOurs = c.wallpaperIsOurs;
        platform_.shows = c.wallpaperIsOurs ? picture_ : FilePath();
        platform_.applies = 0;
        cycle_ = RunnerCycle(picture_);

        Run();
        const FileState after = StateOf(picture_);
        EXPECT_EQ(after.inode, before.inode) << "written whole";
        EXPECT_TRUE(after.contents == today) << "not today's picture";
        EXPECT_EQ(platform_.applies, c.applies);
        ExpectPictureShown();
        Run();
        EXPECT_EQ(platform_.applies, c.applies) << "applied again";
    }
}

// Zeroes 200 bytes in each of 40 pixel rows and puts the file's time
// back, as a copy, sync or restore tool does: the seal stays.
void DamageKeepingTime(const std::string& path, const BmpLayout& bmp) {
    const fs::file_time_type time = fs::last_write_time(path);
    {
        std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
        for (int y = 200; y < 240; ++y) {
            file.seekp(static_cast<std::streamoff>(bmp.RowOffset(y)));
            file.write(std::string(200, '\0').data(), 200);
        }
    }
    fs::last_write_time(path, time);
}

// A cycle that trusts the picture by its seal (a start that finds today's,
// a day changed in place) owes one check of the whole file; the check
// writes it whole where it differs, and the next cycle applies it. A
// picture written whole owes none.
TEST_F(RunnerCycleTest, APictureTrustedByItsSealIsCheckedWholeOnce) {
    platform_.screen = {1366, 768};
    const BmpLayout bmp(1366, 768);
    const std::string today = WholePicture(1366, 768, 16519);
    ASSERT_TRUE(ReplaceFileContents(picture_, DayGridFile(1366, 768, 16519), PictureSeal(16519)));
    DamageKeepingTime(picture_, bmp);
    platform_.wallpaperIsOurs = true;
    platform_.shows = picture_;

    Run();
    EXPECT_TRUE(cycle_.PictureCheckOwed());
    EXPECT_FALSE(StateOf(picture_).contents == today) << "a start read the picture whole";
    EXPECT_EQ(platform_.applies, 0);

    cycle_.CheckPicture();
    EXPECT_FALSE(cycle_.PictureCheckOwed());
    EXPECT_TRUE(StateOf(picture_).contents == today) << "the damage stayed";
    Run();
    EXPECT_EQ(platform_.applies, 1) << "the repaired picture not applied";
    Run();
    EXPECT_EQ(platform_.applies, 1);

    // The next day, in place: checked once more, and found whole.
    platform_.livedDays = 16520;
    const ino_t inode = StateOf(picture_).inode;
    Run();
    EXPECT_EQ(StateOf(picture_).inode, inode) << "the day change wrote the picture whole";
    EXPECT_TRUE(cycle_.PictureCheckOwed());
    cycle_.CheckPicture();
    EXPECT_FALSE(cycle_.PictureCheckOwed());
    EXPECT_EQ(StateOf(picture_).inode, inode) << "a whole picture written again";
    EXPECT_EQ(platform_.applies, 2);

    // A picture written whole is known byte for byte.
    fs::remove(picture_);
    Run();
    EXPECT_FALSE(cycle_.PictureCheckOwed());

    // A file another program replaced after the look is left to the next one.
    ASSERT_TRUE(ReplaceFileContents(picture_, DayGridFile(1366, 768, 16519), PictureSeal(16519)));
    cycle_ = RunnerCycle(picture_);
    Run();
    ASSERT_TRUE(cycle_.PictureCheckOwed());
    const std::vector<std::uint8_t> other(100, 7);
    ASSERT_TRUE(ReplaceFileContents(picture_, StoredBytes(other), PictureSeal(16520)));
    cycle_.CheckPicture();
    EXPECT_TRUE(cycle_.PictureCheckOwed());
    Run();
    EXPECT_TRUE(StateOf(picture_).contents == WholePicture(1366, 768, 16520));
    EXPECT_FALSE(cycle_.PictureCheckOwed());
}

// A folder at the staging name, and a display change: the picture of the
// new size cannot be written. The user is told so once, also after closing
// the message, while the old picture stays; once the folder goes the next
// cycle writes the picture and takes the message away. A picture of the
// same size is meanwhile rewritten in place and needs no message.
TEST_F(RunnerCycleTest, WhatStandsInTheWayIsToldOnceAndGoesOnceACycleSucceeds) {
    Run();
    ExpectPictureShown();
    fs::create_directory(StagingPath(picture_));
    platform_.screen = {128, 96};
    for (int minute = 0; minute < 3; ++minute) {
        Run();
        EXPECT_EQ(platform_.notice, PictureNotice::FileInTheWay);
        EXPECT_EQ(platform_.noticesShown, 1) << "told again";
        platform_.noticeShown = false;  // the user closed it
    }
    EXPECT_EQ(Picture()->size, BmpLayout(96, 64).FileSize());

    platform_.screen = {96, 64};
    ++*platform_.livedDays;
    Run();
    EXPECT_EQ(platform_.notice, std::nullopt);

    fs::remove(StagingPath(picture_));
    platform_.screen = {128, 96};
    Run();
    EXPECT_EQ(platform_.notice, std::nullopt);
    EXPECT_EQ(platform_.noticesShown, 1);
    ExpectPictureShown();
}

// Memory running short in any call ends that cycle only; the next one
// leaves everything as a cycle without the failure would have.
TEST_F(RunnerCycleTest, AnAllocationFailureInAnyCallEndsThatCycleOnly) {
    const struct {
        const char* name;
        Call call;
        bool pictureBlocked;  // a folder where the picture goes: the notice shows
    } cases[] = {
        {"screen size", Call::Screen, false},
        {"day count", Call::LivedDays, false},
        {"wallpaper check", Call::WallpaperIsOurs, false},
        {"applying", Call::Apply, false},
        {"dismissing the notice", Call::Dismiss, false},
        {"showing the notice", Call::Show, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CaseCycle fresh(c.pictureBlocked);
        auto& [folder, picture, platform, cycle] = fresh;
        platform.throwing = c.call;

        EXPECT_NO_THROW(cycle.Run(platform));
        EXPECT_FALSE(platform.throwing.has_value()) << "the call never came";
        // A picture written whole that cannot replace the folder waits beside it.
        EXPECT_EQ(fs::exists(StagingPath(picture)), c.pictureBlocked);

        cycle.Run(platform);
        if (c.pictureBlocked) {
            EXPECT_TRUE(platform.noticeShown);
            continue;
        }
        const std::optional<FileIdentity> file = IdentifyRegularFile(picture);
        ASSERT_TRUE(file.has_value());
        EXPECT_EQ(file->size, BmpLayout(96, 64).FileSize());
        EXPECT_EQ(platform.shows, picture);
        EXPECT_FALSE(platform.noticeShown);
        const int applies = platform.applies;
        cycle.Run(platform);
        EXPECT_EQ(platform.applies, applies) << "an apply is still owed";
    }
}

// A cycle that throws every time, for whatever reason, is not silent for
// ever: the third in a row shows the notice, and the first that finishes
// takes it away and shows the picture.
TEST_F(RunnerCycleTest, ACycleThatThrowsEveryTimeIsToldAsAMissingPicture) {
    platform_.throwing = Call::LivedDays;
    platform_.throwsEveryTime = true;
    for (int minute = 1; minute <= 4; ++minute) {
        SCOPED_TRACE(testing::Message() << "minute " << minute);
        EXPECT_NO_THROW(Run());
        EXPECT_EQ(platform_.noticeShown, minute >= 3);
        EXPECT_EQ(platform_.applies, 0);
    }

    platform_.throwing.reset();
    Run();
    ExpectPictureShown();
    EXPECT_EQ(platform_.applies, 1);

    // Two failures after a cycle that finished are not three in a row.
    platform_.throwing = Call::WallpaperIsOurs;
    Run();
    Run();
    EXPECT_FALSE(platform_.noticeShown);
}


// Monitors of their own sizes: the primary's (96x64) is Orvane.bmp, each
// other size one file beside it, shared by monitors of that size.
class MonitorsCycleTest : public RunnerCycleTest {
protected:
    void SetMonitors(std::vector<CyclePlatform::ScreenSize> monitors) {
        platform_.monitors = std::move(monitors);
        platform_.monitorShows.resize(platform_.monitors.size());
    }
    std::string Sized(int width, int height) const { return SizedPicturePath(picture_, {width, height}); }
    // Each monitor shows the picture of its size, which is the grid of that size.
    void ExpectEachMonitorShowsItsOwn(int livedDays) const {
        for (std::size_t monitor = 0; monitor < platform_.monitors.size(); ++monitor) {
            const CyclePlatform::ScreenSize size = platform_.monitors[monitor];
            const std::string path = size == platform_.screen ? picture_ : Sized(size.width, size.height);
            EXPECT_EQ(platform_.monitorShows[monitor], path) << "monitor " << monitor;
            EXPECT_TRUE(ReadWholeFile(path) == WholePicture(size.width, size.height, livedDays)) << path;
        }
    }
    std::vector<std::string> FilesThere() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.File(""))) names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(MonitorsCycleTest, EachMonitorGetsThePictureOfItsSizeAndASteadyMinuteSetsNothing) {
    SetMonitors({{96, 64}, {48, 32}, {64, 96}, {48, 32}});
    Run();
    ExpectEachMonitorShowsItsOwn(16519);
    EXPECT_EQ(platform_.monitorApplies, 4);
    EXPECT_EQ(platform_.applies, 0) << "the one wallpaper set";
    EXPECT_EQ(FilesThere(), (std::vector<std::string>{"Orvane-48x32.bmp", "Orvane-64x96.bmp", "Orvane.bmp"}));
    const FileState sized = StateOf(Sized(48, 32));

    Run();
    EXPECT_EQ(platform_.monitorApplies, 4) << "set in a steady minute";
    EXPECT_EQ(StateOf(Sized(48, 32)).inode, sized.inode);

    platform_.monitorShows[2] = "someone else's.bmp";
    Run();
    EXPECT_EQ(platform_.monitorApplies, 5);
    ExpectEachMonitorShowsItsOwn(16519);
}

TEST_F(MonitorsCycleTest, TheLayoutIsReadAtEveryLookAndSizesGoneAreRemoved) {
    // Left by an earlier run: no monitor has that size now.
    ASSERT_TRUE(ReplaceFileContents(Sized(10, 10), DayGridFile(10, 10, 16519), PictureSeal(16519)));
    std::ofstream(folder_.File("Orvane-notes.txt")) << "the user's own";
    Run();
    EXPECT_TRUE(fs::exists(Sized(10, 10))) << "one monitor removes nothing";
    EXPECT_EQ(platform_.applies, 1);

    SetMonitors({{96, 64}, {48, 32}});
    Run();
    ExpectEachMonitorShowsItsOwn(16519);
    EXPECT_FALSE(fs::exists(Sized(10, 10)));

    SetMonitors({{96, 64}, {40, 30}});
    Run();
    ExpectEachMonitorShowsItsOwn(16519);
    EXPECT_FALSE(fs::exists(Sized(48, 32)));

    // Back to one monitor: the one picture, stretched, as before.
    SetMonitors({});
    platform_.wallpaperIsOurs = false;
    Run();
    EXPECT_EQ(FilesThere(), (std::vector<std::string>{"Orvane-notes.txt", "Orvane.bmp"}));
    EXPECT_EQ(platform_.shows, picture_);
    EXPECT_EQ(platform_.applies, 2);
}

TEST_F(MonitorsCycleTest, MidnightTurnsEveryPictureInPlaceAndEachIsCheckedWhole) {
    // Large enough for a day's cells to take a band of rows.
    platform_.screen = {1366, 768};
    SetMonitors({{1366, 768}, {800, 600}, {600, 800}});
    Run();
    const FileState primary = StateOf(picture_), small = StateOf(Sized(800, 600)), tall = StateOf(Sized(600, 800));
    EXPECT_FALSE(cycle_.PictureCheckOwed());

    platform_.livedDays = 16520;
    Run();
    ExpectEachMonitorShowsItsOwn(16520);
    EXPECT_EQ(StateOf(picture_).inode, primary.inode);
    EXPECT_EQ(StateOf(Sized(800, 600)).inode, small.inode);
    EXPECT_EQ(StateOf(Sized(600, 800)).inode, tall.inode);
    EXPECT_EQ(platform_.monitorApplies, 6) << "each monitor applied its turned picture";

    // Damage in one picture, its time kept: the check after the day change finds it.
    ASSERT_TRUE(cycle_.PictureCheckOwed());
    const fs::file_time_type time = fs::last_write_time(Sized(600, 800));
    {
        std::fstream file(Sized(600, 800), std::ios::binary | std::ios::in | std::ios::out);
        file.seekp(static_cast<std::streamoff>(BmpLayout(600, 800).RowOffset(400)));
        file.write(std::string(8, '\0').data(), 8);
    }
    fs::last_write_time(Sized(600, 800), time);
    cycle_.CheckPicture();
    EXPECT_FALSE(cycle_.PictureCheckOwed());
    Run();
    ExpectEachMonitorShowsItsOwn(16520);
}

}  // namespace
}  // namespace orvane
