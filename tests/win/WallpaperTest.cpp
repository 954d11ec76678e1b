#include "desktop/Wallpaper_win.h"
#include "desktop/WallpaperPolicy_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/Unique_win.h"
#include "picture/DayGridFile.h"
#include "picture/PictureFile.h"
#include "picture/PictureSeal.h"
#include "tests/win/RegistryValueGuard.h"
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
        EXPECT_EQ(WallpaperApply::StyleRefused, ApplyWallpaper(bitmap_));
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

// Where the Desktop Wallpaper policy keeps the administrator's wallpaper,
// every write succeeds and the desktop still shows the other picture: the
// apply tells so, and the runner then applies once a day and says so once.
// Preventing changes to the background alone locks nothing, and a
// "Wallpaper" value of the machine's is no policy Windows reads; the Remote
// Desktop policy counts in a remote session only, which this is not.
TEST_F(WallpaperTest, OnlyTheUsersWallpaperPolicyKeepsTheWallpaperAtTheConsole) {
    constexpr char System[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    constexpr char ActiveDesktop[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop";
    constexpr char RemoteDesktop[] = "Software\\Policies\\Microsoft\\Windows NT\\Terminal Services";
    constexpr wchar_t Picture[] = L"C:\\Windows\\admin.bmp";
    constexpr wchar_t Empty[] = L"";
    const DWORD on = 1, off = 0;
    struct Value {
        HKEY root;
        const char* key;
        const char* name;
        DWORD type;
        const void* data;
        DWORD size;
    };
    const Value userWallpaper{HKEY_CURRENT_USER, System, "Wallpaper", REG_SZ, Picture, sizeof Picture};
    const Value userNoChanging{HKEY_CURRENT_USER, ActiveDesktop, "NoChangingWallPaper", REG_DWORD, &on, sizeof on};
    const struct {
        const char* what;
        std::vector<Value> values;
        WallpaperApply applied;
    } cases[] = {
        {"the user's policy names a wallpaper", {userWallpaper}, WallpaperApply::KeptByPolicy},
        {"it names one and changing it is prevented", {userWallpaper, userNoChanging}, WallpaperApply::KeptByPolicy},
        {"a wallpaper named for the machine", {{HKEY_LOCAL_MACHINE, System, "Wallpaper", REG_SZ, Picture, sizeof Picture}},
         WallpaperApply::Applied},
        {"the user may not change the background", {userNoChanging}, WallpaperApply::Applied},
        {"no one may change the background",
         {{HKEY_LOCAL_MACHINE, ActiveDesktop, "NoChangingWallPaper", REG_DWORD, &on, sizeof on}},
         WallpaperApply::Applied},
        {"a policy that names no wallpaper", {{HKEY_CURRENT_USER, System, "Wallpaper", REG_SZ, Empty, sizeof Empty}},
         WallpaperApply::Applied},
        {"changing the background allowed",
         {{HKEY_CURRENT_USER, ActiveDesktop, "NoChangingWallPaper", REG_DWORD, &off, sizeof off}},
         WallpaperApply::Applied},
        {"no wallpaper in remote sessions, at the console",
         {{HKEY_LOCAL_MACHINE, RemoteDesktop, "fNoRemoteDesktopWallpaper", REG_DWORD, &on, sizeof on}},
         WallpaperApply::Applied},
    };
    ASSERT_EQ(0, GetSystemMetrics(SM_REMOTESESSION));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::vector<std::unique_ptr<RegistryValueGuard>> policies;
            for (const Value& v : c.values) {
                policies.push_back(std::make_unique<RegistryValueGuard>(v.key, v.name, v.root));
                ASSERT_TRUE(policies.back()->Set(v.type, v.data, v.size));
            }
            EXPECT_EQ(c.applied == WallpaperApply::KeptByPolicy, WallpaperIsSetByPolicy());
            EXPECT_EQ(c.applied, ApplyWallpaper(bitmap_));
        }
        EXPECT_FALSE(WallpaperIsSetByPolicy()) << "the policy is still there";
        EXPECT_EQ(WallpaperApply::Applied, ApplyWallpaper(bitmap_));
    }
}

// A policy value that was there before a test is there after it, as it
// was, not deleted.
TEST_F(WallpaperTest, APolicyValueSetForATestIsPutBackAsItWas) {
    constexpr char System[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    constexpr wchar_t Before[] = L"C:\\Windows\\before.bmp";
    constexpr wchar_t During[] = L"C:\\Windows\\during.bmp";
    const RegistryValueGuard outer(System, "Wallpaper", HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(outer.Set(REG_EXPAND_SZ, Before, sizeof Before));
    {
        const RegistryValueGuard inner(System, "Wallpaper", HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(inner.Set(REG_SZ, During, sizeof During));
    }
    orvane::UniqueRegKey key;
    ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System",
                                           0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, key.Receive()));
    wchar_t data[64] = {};
    DWORD size = sizeof data, type = 0;
    ASSERT_EQ(ERROR_SUCCESS,
              RegGetValueW(key.Get(), nullptr, L"Wallpaper", RRF_RT_ANY | RRF_NOEXPAND, &type, data, &size));
    EXPECT_EQ(static_cast<DWORD>(REG_EXPAND_SZ), type);
    EXPECT_STREQ(Before, data);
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
        // Windows may give the temporary folder in its short form, and the
        // desktop keep the other.
        {"path in its short form",
         [](const std::wstring& ours, const std::wstring&) {
             wchar_t brief[MAX_PATH] = {};
             ASSERT_NE(0u, GetShortPathNameW(ours.c_str(), brief, MAX_PATH));
             ASSERT_NE(ours, brief) << "no short form here";
             ASSERT_TRUE(SetWallpaper(brief));
             ASSERT_TRUE(SetDesktopValue(L"Wallpaper", brief));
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
