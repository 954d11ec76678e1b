#include "desktop/Wallpaper_win.h"
#include "desktop/WallpaperPolicy_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Unique_win.h"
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

// A policy value of the administrator's, written for one test in the view
// of the registry that Windows' own (64-bit) programs see, and removed after.
class PolicyValue {
public:
    PolicyValue(HKEY root, const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size)
        : root_(root), key_(key), name_(name) {
        orvane::UniqueRegKey opened;
        written_ = RegCreateKeyExW(root, key, 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                                   opened.Receive(), nullptr) == ERROR_SUCCESS &&
                   RegSetValueExW(opened.Get(), name, 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    }
    ~PolicyValue() {
        orvane::UniqueRegKey opened;
        if (RegOpenKeyExW(root_, key_, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, opened.Receive()) == ERROR_SUCCESS)
            RegDeleteValueW(opened.Get(), name_);
    }
    PolicyValue(const PolicyValue&) = delete;
    PolicyValue& operator=(const PolicyValue&) = delete;
    bool Written() const { return written_; }

private:
    HKEY root_;
    const wchar_t* key_;
    const wchar_t* name_;
    bool written_ = false;
};

// Where a policy keeps the administrator's wallpaper, every write succeeds
// and the desktop still shows the other picture: the apply tells so, as
// for locked settings, and the runner then applies once a day and says so
// once.
TEST_F(WallpaperTest, APolicyOnTheWallpaperLocksItAsLockedSettingsDo) {
    constexpr wchar_t System[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\System";
    constexpr wchar_t ActiveDesktop[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Policies\\ActiveDesktop";
    constexpr wchar_t Picture[] = L"C:\\Windows\\admin.bmp";
    constexpr wchar_t Empty[] = L"";
    const DWORD on = 1, off = 0;
    const struct {
        const char* what;
        HKEY root;
        const wchar_t* key;
        const wchar_t* name;
        DWORD type;
        const void* data;
        DWORD size;
        WallpaperApply applied;
    } cases[] = {
        {"the user's policy names a wallpaper", HKEY_CURRENT_USER, System, L"Wallpaper", REG_SZ, Picture,
         sizeof Picture, WallpaperApply::StyleLocked},
        {"the machine's policy names a wallpaper", HKEY_LOCAL_MACHINE, System, L"Wallpaper", REG_SZ, Picture,
         sizeof Picture, WallpaperApply::StyleLocked},
        {"the user may not change the wallpaper", HKEY_CURRENT_USER, ActiveDesktop, L"NoChangingWallPaper",
         REG_DWORD, &on, sizeof on, WallpaperApply::StyleLocked},
        {"no one may change the wallpaper", HKEY_LOCAL_MACHINE, ActiveDesktop, L"NoChangingWallPaper", REG_DWORD,
         &on, sizeof on, WallpaperApply::StyleLocked},
        {"a policy that names no wallpaper", HKEY_CURRENT_USER, System, L"Wallpaper", REG_SZ, Empty, sizeof Empty,
         WallpaperApply::Applied},
        {"changing the wallpaper allowed", HKEY_CURRENT_USER, ActiveDesktop, L"NoChangingWallPaper", REG_DWORD,
         &off, sizeof off, WallpaperApply::Applied},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            const PolicyValue policy(c.root, c.key, c.name, c.type, c.data, c.size);
            ASSERT_TRUE(policy.Written());
            EXPECT_EQ(c.applied == WallpaperApply::StyleLocked, WallpaperIsSetByPolicy());
            EXPECT_EQ(c.applied, ApplyWallpaper(bitmap_));
        }
        EXPECT_FALSE(WallpaperIsSetByPolicy()) << "the policy is still there";
        EXPECT_EQ(WallpaperApply::Applied, ApplyWallpaper(bitmap_));
    }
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
