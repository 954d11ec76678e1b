#include "cycle/RunnerLoop_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "cycle/CyclePlatform_win.h"
#include "cycle/RunnerCycle.h"
#include "desktop/MessageNotice_win.h"
#include "desktop/Wallpaper_win.h"
#include "files/FileOps.h"
#include "framework/ResourceText_win.h"
#include "framework/Time_win.h"
#include "framework/Unique_win.h"
#include "grid/DayCount_win.h"
#include "picture/PictureFile.h"
#include "setting/BirthDateSetting_win.h"
#include "tests/support/Patience_win.h"
#include "tests/win/MessageBoxes.h"
#include "tests/win/RegistryValueGuard.h"
#include "tests/win/TestFolder.h"
#include "tests/win/UnwritableCurrentUser.h"
#include "tests/win/WallpaperState.h"

namespace orvane {
namespace {

// Points the temporary folder somewhere else for one test.
class TempFolderOverride {
public:
    explicit TempFolderOverride(const std::wstring& folder) {
        wchar_t saved[32767] = {};
        const DWORD length = GetEnvironmentVariableW(L"TMP", saved, 32767);
        if (length > 0 && length < 32767) saved_ = saved;
        SetEnvironmentVariableW(L"TMP", folder.c_str());
    }
    ~TempFolderOverride() { SetEnvironmentVariableW(L"TMP", saved_ ? saved_->c_str() : nullptr); }
    TempFolderOverride(const TempFolderOverride&) = delete;
    TempFolderOverride& operator=(const TempFolderOverride&) = delete;

private:
    std::optional<std::wstring> saved_;
};

// "C:\aaa...\" of exactly `length` characters.
std::wstring FolderOfLength(std::size_t length) { return L"C:\\" + std::wstring(length - 4, L'a') + L"\\"; }

TEST(ImageFilePath, IsOrvaneBmpInTheTemporaryFolderInAnyScript) {
    TestFolder folder(L"임시-\U0001F4C1");
    TempFolderOverride temp(folder.Path());
    const std::optional<FilePath> path = ImageFilePath();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(folder.File(L"Orvane.bmp"), *path);
}

// Given in its short form, the folder is named in its long form, as the
// desktop may keep it.
TEST(ImageFilePath, IsInTheLongFormOfTheTemporaryFolder) {
    TestFolder folder(L"a temporary folder of a long name");
    wchar_t brief[MAX_PATH] = {};
    ASSERT_NE(0u, GetShortPathNameW(folder.Path().c_str(), brief, MAX_PATH));
    ASSERT_NE(folder.Path(), brief) << "no short form here";
    TempFolderOverride temp(std::wstring(brief) + L"\\");
    EXPECT_EQ(folder.File(L"Orvane.bmp"), ImageFilePath().value_or(L"(none)"));
}

// Past MAX_PATH the picture's path is in the "\\?\" form the file calls
// take. (Wine's own GetTempPathW takes no folder of MAX_PATH - 2 or more.)
TEST(ImageFilePath, IsInTheLongPathFormPastMaxPath) {
    {
        TempFolderOverride longest(FolderOfLength(MAX_PATH - 11));
        const std::optional<FilePath> path = ImageFilePath();
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(FolderOfLength(MAX_PATH - 11) + L"Orvane.bmp", *path);
        EXPECT_EQ(static_cast<std::size_t>(MAX_PATH - 1), path->size());
    }
    for (std::size_t length : {MAX_PATH - 10, MAX_PATH - 3}) {
        SCOPED_TRACE(length);
        TempFolderOverride deep(FolderOfLength(length));
        EXPECT_EQ(L"\\\\?\\" + FolderOfLength(length) + L"Orvane.bmp", ImageFilePath().value_or(L"(none)"));
    }
}

// Whether RunnerLoop returned within a few seconds (stretched for a slow
// machine). One that did not is ended, so that the test fails then instead
// of hanging.
DWORD WINAPI RunRunnerLoop(void*) {
    RunnerLoop();
    return 0;
}

bool RunnerLoopReturns() {
    UniqueHandle loop(CreateThread(nullptr, 0, RunRunnerLoop, nullptr, 0, nullptr));
    if (WaitForObject(loop.Get(), 5000)) return true;
    TerminateThread(loop.Get(), 1);
    return false;
}

// Each of these must make the runner end at once without writing anything.
TEST(RunnerLoop, EndsAtOnceWithoutAUsableSetting) {
    RegistryValueGuard setting("SOFTWARE", "vorn");
    WallpaperGuard wallpaper;
    TestFolder folder(L"runner");
    TempFolderOverride temp(folder.Path());
    const std::wstring before = CurrentWallpaper();

    const char* unusable[] = {nullptr,    "",         "1980012",  "198001211", "19801321",
                              "19800230", "1980a121", "00000000", " 1980121",  "1980121 ",
                              "1980 1 1", "1980+1+1", "+1980121"};
    for (const char* text : unusable) {
        SCOPED_TRACE(text ? text : "(absent)");
        if (text)
            WriteBirthDateSetting(text);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, "SOFTWARE", "vorn");
        ASSERT_TRUE(RunnerLoopReturns());
        EXPECT_EQ(std::nullopt, IdentifyRegularFile(folder.File(L"Orvane.bmp")));
        EXPECT_EQ(before, CurrentWallpaper());
    }
}

// Counts the announcements of a new wallpaper that reach a top-level window
// of this thread, as every window of the session receives them.
class WallpaperAnnouncements {
public:
    WallpaperAnnouncements() {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"OrvaneTestListener";
        RegisterClassW(&windowClass);
        window_ = CreateWindowExW(0, windowClass.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                  windowClass.hInstance, nullptr);
        SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~WallpaperAnnouncements() { DestroyWindow(window_); }
    WallpaperAnnouncements(const WallpaperAnnouncements&) = delete;
    WallpaperAnnouncements& operator=(const WallpaperAnnouncements&) = delete;

    // The announcements since the last call.
    int Take() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        return std::exchange(count_, 0);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = reinterpret_cast<WallpaperAnnouncements*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && message == WM_SETTINGCHANGE && wParam == SPI_SETDESKWALLPAPER) ++self->count_;
        return DefWindowProcW(window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    int count_ = 0;
};

std::vector<HWND> OurMessageBoxes() { return MessageBoxesOf(GetCurrentProcessId()); }

// The runner's cycle on the real platform: what the portable cycle decides
// (tests/native/RunnerCycleTest.cpp) reaching the real screen, clock,
// desktop and message windows.
class WindowsCyclePlatformTest : public ::testing::Test {
protected:
    std::optional<FileIdentity> Picture() const { return IdentifyRegularFile(picture_); }

    WallpaperGuard wallpaper_;
    TestFolder folder_{L"cycle-주기"};
    std::wstring picture_ = folder_.File(L"Orvane.bmp");
    RunnerCycle cycle_{picture_};
    WindowsCyclePlatform platform_{BirthDate{1980, 1, 21}};
    WallpaperAnnouncements announcements_;
};

// The desktop, as applied, looks like the runner's to the next cycle.
TEST_F(WindowsCyclePlatformTest, DrawsAndAppliesOnceThenLeavesEverythingAlone) {
    cycle_.Run(platform_);
    const std::optional<FileIdentity> first = Picture();
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(WallpaperIs(picture_));
    EXPECT_EQ(1, announcements_.Take());

    for (int minute = 0; minute < 3; ++minute) {
        cycle_.Run(platform_);
        EXPECT_EQ(first, Picture()) << "the picture was written again";
        EXPECT_EQ(0, announcements_.Take()) << "the wallpaper was applied again";
    }
}

// With no picture (a folder in its way) the message shows, and the cycles go on: once a picture
// can be written, it is applied and the message goes away by itself.
TEST_F(WindowsCyclePlatformTest, NoPictureShowsTheMessageUntilACycleHasOne) {
    ASSERT_TRUE(CreateDirectoryW(picture_.c_str(), nullptr));  // nothing can be written there

    cycle_.Run(platform_);
    ASSERT_TRUE(WaitUntil(5000, [] { return OurMessageBoxes().size() == 1; }));
    EXPECT_EQ(LoadText(IDS_FILE_IN_THE_WAY), MessageBoxText(OurMessageBoxes().front()));
    cycle_.Run(platform_);
    EXPECT_EQ(1u, OurMessageBoxes().size());

    ASSERT_TRUE(RemoveDirectoryW(picture_.c_str()));
    cycle_.Run(platform_);
    EXPECT_TRUE(WallpaperIs(picture_));
    EXPECT_TRUE(WaitUntil(2000, [] { return OurMessageBoxes().empty(); }));
}

// Where the desktop's settings are locked the wallpaper never looks like
// the runner's: it is applied and announced once that day, not each
// minute, and the message that says so comes once and waits for no one.
TEST_F(WindowsCyclePlatformTest, LockedSettingsAreAnnouncedOnceAndSaidOnce) {
    UnwritableCurrentUser locked;
    for (int minute = 0; minute < 5; ++minute) cycle_.Run(platform_);
    EXPECT_EQ(1, announcements_.Take()) << "announced each minute";
    ASSERT_TRUE(WaitUntil(5000, [] { return OurMessageBoxes().size() == 1; }));
    EXPECT_EQ(LoadText(IDS_SETTINGS_LOCKED), MessageBoxText(OurMessageBoxes().front()));
}

// The day before's picture, held open by another program that lets others
// only read it: the day cannot turn, and the message says what is in the way.
TEST_F(WindowsCyclePlatformTest, APictureThatCannotBeMadeCurrentIsToldWhy) {
    const std::optional<int> today = CountLivedDays(BirthDate{1980, 1, 21}, CTime::GetCurrentTime());
    ASSERT_TRUE(today.has_value());
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    ASSERT_EQ(PictureWrite::Whole, MakePictureCurrent(picture_, width, height, *today - 1).write);
    UniqueFile reader(CreateFileW(picture_.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
    ASSERT_TRUE(reader);
    cycle_.Run(platform_);
    ASSERT_TRUE(WaitUntil(5000, [] { return OurMessageBoxes().size() == 1; }));
    EXPECT_EQ(LoadText(IDS_FILE_IN_THE_WAY), MessageBoxText(OurMessageBoxes().front()));
    cycle_.Run(platform_);
    EXPECT_EQ(1u, OurMessageBoxes().size());

    reader.Reset();
    cycle_.Run(platform_);
    EXPECT_TRUE(WaitUntil(2000, [] { return OurMessageBoxes().empty(); }));
    EXPECT_EQ(PictureWrite::None, MakePictureCurrent(picture_, width, height, *today).write);
}

// A temporary folder so deep that the picture's path passes MAX_PATH: the
// picture is written there, and the desktop is given the short form of its
// folder, which it takes.
TEST_F(WindowsCyclePlatformTest, APicturePastMaxPathIsDrawnAndShown) {
    // 252 characters, and the "\\?\\" before them.
    constexpr std::size_t Deep = 4 + 252;
    std::wstring folder = L"\\\\?\\" + folder_.Path();
    std::vector<std::wstring> made;
    while (folder.size() < Deep) {
        folder += L"\\" + std::wstring(std::min<std::size_t>(50, Deep - folder.size() - 1), L'e');
        ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr)) << GetLastError();
        made.push_back(folder);
    }
    std::optional<FilePath> picture;
    {
        TempFolderOverride deep(folder.substr(4) + L"\\");
        picture = ImageFilePath();
    }
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(folder + L"\\Orvane.bmp", *picture);
    RunnerCycle cycle(*picture);
    cycle.Run(platform_);
    EXPECT_TRUE(IdentifyRegularFile(*picture).has_value());
    EXPECT_TRUE(WallpaperIs(*picture));
    const std::wstring shown = CurrentWallpaper();
    EXPECT_LT(shown.size(), static_cast<std::size_t>(MAX_PATH)) << std::string(shown.begin(), shown.end());
    EXPECT_EQ(0u, OurMessageBoxes().size());
    EXPECT_EQ(1, announcements_.Take());
    DeleteFileW(picture->c_str());
    for (auto it = made.rbegin(); it != made.rend(); ++it) RemoveDirectoryW(it->c_str());
}

}  // namespace
}  // namespace orvane
