#include "app/RunnerLoop_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include "app/BirthDateSetting_win.h"
#include "tests/win/RegistryValueGuard.h"
#include "tests/win/TestFolder.h"
#include "tests/win/WallpaperState.h"

namespace orvane {
namespace {

// Points the temporary folder somewhere else for one test.
class TempFolderOverride {
public:
    explicit TempFolderOverride(const std::string& folder) {
        char saved[32767] = {};
        const DWORD length = GetEnvironmentVariableA("TMP", saved, sizeof saved);
        if (length > 0 && length < sizeof saved) saved_ = saved;
        SetEnvironmentVariableA("TMP", folder.c_str());
    }
    ~TempFolderOverride() { SetEnvironmentVariableA("TMP", saved_ ? saved_->c_str() : nullptr); }
    TempFolderOverride(const TempFolderOverride&) = delete;
    TempFolderOverride& operator=(const TempFolderOverride&) = delete;

private:
    std::optional<std::string> saved_;
};

// "C:\aaa...\" of exactly `length` characters.
std::string FolderOfLength(std::size_t length) { return "C:\\" + std::string(length - 4, 'a') + "\\"; }

TEST(ImageFilePath, IsOrvaneBmpInTheTemporaryFolder) {
    const std::optional<std::string> path = ImageFilePath();
    ASSERT_TRUE(path.has_value());
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    EXPECT_EQ(std::string(temp) + "Orvane.bmp", *path);
}

TEST(ImageFilePath, IsNothingWhenThePathWouldNotFitMaxPath) {
    {
        TempFolderOverride longest(FolderOfLength(MAX_PATH - 11));
        const std::optional<std::string> path = ImageFilePath();
        ASSERT_TRUE(path.has_value());
        EXPECT_EQ(static_cast<std::size_t>(MAX_PATH - 1), path->size());
    }
    for (std::size_t length : {MAX_PATH - 10, MAX_PATH - 1, MAX_PATH + 0, MAX_PATH + 40}) {
        SCOPED_TRACE(length);
        TempFolderOverride tooLong(FolderOfLength(length));
        EXPECT_EQ(std::nullopt, ImageFilePath());
    }
}

// Each of these must make the runner end at once without writing anything;
// a runner that does not would hang this test until CTest's timeout.
TEST(RunnerLoop, EndsAtOnceWithoutAUsableSetting) {
    RegistryValueGuard setting("SOFTWARE", "vorn");
    WallpaperGuard wallpaper;
    TestFolder folder("runner");
    TempFolderOverride temp(folder.File(""));
    const std::string before = CurrentWallpaper();

    const char* unusable[] = {nullptr,      "",         "1980012",  "198001211",
                              "19801321",   "19800230", "1980a121", "00000000"};
    for (const char* text : unusable) {
        SCOPED_TRACE(text ? text : "(absent)");
        if (text)
            WriteBirthDateSetting(text);
        else
            RegDeleteKeyValueA(HKEY_CURRENT_USER, "SOFTWARE", "vorn");
        RunnerLoop();
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(folder.File("Orvane.bmp").c_str()));
        EXPECT_EQ(before, CurrentWallpaper());
    }
}

TEST(RunnerLoop, EndsAtOnceWhenThePictureHasNowhereToGo) {
    RegistryValueGuard setting("SOFTWARE", "vorn");
    WallpaperGuard wallpaper;
    WriteBirthDateSetting("19800121");
    const std::string before = CurrentWallpaper();
    TempFolderOverride tooLong(FolderOfLength(MAX_PATH - 5));
    RunnerLoop();
    EXPECT_EQ(before, CurrentWallpaper());
}

}  // namespace
}  // namespace orvane
