#include "desktop/Wallpaper_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "grid/DayGrid.h"
#include "grid/Image.h"
#include "grid/ReplaceFile_win.h"
#include "tests/win/TestFolder.h"
#include "tests/win/WallpaperState.h"

namespace orvane {
namespace {

// Waits for a message box of this process and presses its OK button;
// returns the text it showed.
class MessageBoxAnswerer {
public:
    MessageBoxAnswerer() : thread_([this] { Run(); }) {}
    ~MessageBoxAnswerer() { Text(); }
    MessageBoxAnswerer(const MessageBoxAnswerer&) = delete;
    MessageBoxAnswerer& operator=(const MessageBoxAnswerer&) = delete;

    std::wstring Text() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return text_;
    }

private:
    static BOOL CALLBACK FindBox(HWND window, LPARAM found) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        wchar_t className[16] = {};
        GetClassNameW(window, className, 16);
        if (process == GetCurrentProcessId() && lstrcmpW(className, L"#32770") == 0) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }
    static BOOL CALLBACK CollectText(HWND child, LPARAM text) {
        wchar_t buffer[256] = {};
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (lstrcmpiW(className, L"Static") == 0 && GetWindowTextW(child, buffer, 256) > 0)
            *reinterpret_cast<std::wstring*>(text) += buffer;
        return TRUE;
    }
    void Run() {
        for (int i = 0; i < 200 && !stop_; ++i) {
            HWND box = nullptr;
            EnumWindows(FindBox, reinterpret_cast<LPARAM>(&box));
            if (box) {
                EnumChildWindows(box, CollectText, reinterpret_cast<LPARAM>(&text_));
                PostMessageW(box, WM_COMMAND, IDOK, 0);
                return;
            }
            Sleep(50);
        }
    }

    std::atomic<bool> stop_{false};
    std::wstring text_;
    std::thread thread_;
};

class WallpaperTest : public ::testing::Test {
protected:
    void WriteGrid() {
        Image image(64, 48);
        DrawDayGrid(image, 64, 48, 100);
        ASSERT_TRUE(ReplaceFileContents(bitmap_.c_str(), image.FileBytes()));
    }

    WallpaperGuard guard_;
    TestFolder folder_{"wallpaper"};
    std::string bitmap_ = folder_.File("Orvane.bmp");
};

TEST_F(WallpaperTest, AppliesTheFileStretchedAndUntiled) {
    WriteGrid();
    RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "WallpaperStyle", REG_SZ, "0", 2);
    RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "TileWallpaper", REG_SZ, "1", 2);

    ApplyWallpaper(bitmap_.c_str());
    EXPECT_EQ(bitmap_, CurrentWallpaper());
    EXPECT_EQ("2", DesktopValue("WallpaperStyle"));
    EXPECT_EQ("0", DesktopValue("TileWallpaper"));

    // Every minute the same again: nothing changes in content.
    ApplyWallpaper(bitmap_.c_str());
    EXPECT_EQ(bitmap_, CurrentWallpaper());
    EXPECT_EQ("2", DesktopValue("WallpaperStyle"));
    EXPECT_EQ("0", DesktopValue("TileWallpaper"));
}

TEST_F(WallpaperTest, ClearRemovesTheImageAndKeepsTheStyle) {
    WriteGrid();
    ApplyWallpaper(bitmap_.c_str());
    ASSERT_EQ(bitmap_, CurrentWallpaper());

    ClearWallpaper();
    EXPECT_EQ("", CurrentWallpaper());
    EXPECT_EQ("2", DesktopValue("WallpaperStyle"));
}

TEST_F(WallpaperTest, AMissingFileIsReportedAndChangesNothing) {
    WriteGrid();
    ApplyWallpaper(bitmap_.c_str());
    RegSetKeyValueA(HKEY_CURRENT_USER, "Control Panel\\Desktop", "WallpaperStyle", REG_SZ, "0", 2);

    MessageBoxAnswerer answerer;
    ApplyWallpaper(folder_.File("missing.bmp").c_str());
    EXPECT_EQ(L"图片文件不存在", answerer.Text());
    EXPECT_EQ(bitmap_, CurrentWallpaper());
    EXPECT_EQ("0", DesktopValue("WallpaperStyle"));
}

}  // namespace
}  // namespace orvane
