#include "desktop/Wallpaper_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "picture/DayGridFile.h"
#include "picture/PictureFile.h"
#include "picture/PictureSeal.h"
#include "tests/win/TestFolder.h"
#include "tests/win/UnwritableCurrentUser.h"
#include "tests/win/WallpaperState.h"

namespace orvane {
namespace {

class WallpaperTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(ReplaceFileContents(bitmap_, DayGridFile(64, 48, 100), PictureSeal(100))); }

    WallpaperGuard guard_;
    // A folder whose name the system's ANSI code page cannot spell.
    TestFolder folder_{L"wallpaper-벽지-\U0001F5BC"};
    std::wstring bitmap_ = folder_.File(L"Orvane.bmp");
};

TEST_F(WallpaperTest, AppliesTheFileStretchedAndUntiled) {
    ASSERT_TRUE(SetDesktopValue(L"WallpaperStyle", L"0"));
    ASSERT_TRUE(SetDesktopValue(L"TileWallpaper", L"1"));

    EXPECT_EQ(WallpaperApply::Applied, ApplyWallpaper(bitmap_));
    EXPECT_EQ(bitmap_, CurrentWallpaper());
    EXPECT_EQ(bitmap_, DesktopValue(L"Wallpaper"));
    EXPECT_EQ(L"2", DesktopValue(L"WallpaperStyle"));
    EXPECT_EQ(L"0", DesktopValue(L"TileWallpaper"));

    // The same again: nothing changes in content.
    EXPECT_EQ(WallpaperApply::Applied, ApplyWallpaper(bitmap_));
    EXPECT_EQ(bitmap_, CurrentWallpaper());
    EXPECT_EQ(L"2", DesktopValue(L"WallpaperStyle"));
    EXPECT_EQ(L"0", DesktopValue(L"TileWallpaper"));
}

// As where the desktop's settings are locked: this process's writes under
// the user's key are refused, while the system still takes the picture.
TEST_F(WallpaperTest, TellsWhenTheStyleCannotBeWritten) {
    ASSERT_TRUE(SetDesktopValue(L"WallpaperStyle", L"0"));
    {
        UnwritableCurrentUser locked;
        EXPECT_EQ(WallpaperApply::StyleLocked, ApplyWallpaper(bitmap_));
    }
    EXPECT_EQ(bitmap_, CurrentWallpaper());
    EXPECT_EQ(L"0", DesktopValue(L"WallpaperStyle"));
    EXPECT_FALSE(WallpaperIs(bitmap_)) << "the runner would take the style for its own";
}

TEST_F(WallpaperTest, ClearRemovesTheImageAndKeepsTheStyle) {
    ASSERT_EQ(WallpaperApply::Applied, ApplyWallpaper(bitmap_));
    ASSERT_EQ(bitmap_, CurrentWallpaper());

    ClearWallpaper();
    EXPECT_EQ(L"", CurrentWallpaper());
    EXPECT_EQ(L"2", DesktopValue(L"WallpaperStyle"));
}

// Whether the runner must apply its picture again: only the desktop as
// ApplyWallpaper leaves it counts as ours.
TEST_F(WallpaperTest, IsOursOnlyAsApplied) {
    const std::wstring other = folder_.File(L"other.bmp");
    ASSERT_TRUE(ReplaceFileContents(other, DayGridFile(8, 8, 1), PictureSeal(1)));
    struct Change {
        const char* name;
        void (*apply)(const std::wstring& ours, const std::wstring& other);
        bool staysOurs;
    };
    const Change changes[] = {
        {"nothing", [](const std::wstring&, const std::wstring&) {}, true},
        {"path in other case",
         [](const std::wstring& ours, const std::wstring&) {
             std::wstring upper = ours;
             CharUpperW(upper.data());
             ASSERT_TRUE(SetWallpaper(upper));
         },
         true},
        {"another picture", [](const std::wstring&, const std::wstring& o) { ASSERT_TRUE(SetWallpaper(o)); },
         false},
        {"no picture", [](const std::wstring&, const std::wstring&) { ASSERT_TRUE(SetWallpaper(L"")); }, false},
        {"centred",
         [](const std::wstring&, const std::wstring&) { ASSERT_TRUE(SetDesktopValue(L"WallpaperStyle", L"0")); },
         false},
        {"tiled",
         [](const std::wstring&, const std::wstring&) { ASSERT_TRUE(SetDesktopValue(L"TileWallpaper", L"1")); },
         false},
        // Another process's change shows in the profile before this
        // process's own view of the wallpaper catches up.
        {"profile names another picture",
         [](const std::wstring&, const std::wstring& o) { ASSERT_TRUE(SetDesktopValue(L"Wallpaper", o.c_str())); },
         false},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        ASSERT_EQ(WallpaperApply::Applied, ApplyWallpaper(bitmap_));
        ASSERT_TRUE(WallpaperIs(bitmap_));
        change.apply(bitmap_, other);
        EXPECT_EQ(change.staysOurs, WallpaperIs(bitmap_));
    }
}

}  // namespace
}  // namespace orvane
