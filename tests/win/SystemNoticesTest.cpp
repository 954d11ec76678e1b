#include "cycle/SystemNotices_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "framework/Unique_win.h"
#include "tests/support/Patience_win.h"

namespace orvane {
namespace {

BOOL CALLBACK AddWindowOfOtherThread(HWND window, LPARAM list) {
    DWORD process = 0;
    const DWORD thread = GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process == GetCurrentProcessId() && thread != GetCurrentThreadId() && lstrcmpW(className, L"IME") != 0)
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// The top-level windows of this process that threads other than this one
// own, but for the input method's window that the system gives each thread
// with windows.
std::vector<HWND> WindowsOfOtherThreads() {
    std::vector<HWND> found;
    EnumWindows(AddWindowOfOtherThread, reinterpret_cast<LPARAM>(&found));
    return found;
}

// The notices' window: the one window of another thread.
HWND NoticesWindow() {
    const std::vector<HWND> windows = WindowsOfOtherThreads();
    return windows.size() == 1 ? windows[0] : nullptr;
}

bool IsSignalled(HANDLE handle) { return WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }

TEST(SystemNotices, HearsThroughOneHiddenToolWindow) {
    SystemNotices notices;
    const std::vector<HWND> windows = WindowsOfOtherThreads();
    ASSERT_EQ(1u, windows.size());
    EXPECT_FALSE(IsWindowVisible(windows[0]));
    EXPECT_EQ(nullptr, GetParent(windows[0]));
    EXPECT_TRUE(GetWindowLongPtrW(windows[0], GWL_EXSTYLE) & WS_EX_TOOLWINDOW) << "it would have a task-bar button";
    // As a program that closes every window would ask it.
    SendMessageW(windows[0], WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(windows[0])) << "the runner went deaf";
}

// Any program may post WM_QUIT to the window's thread (FindWindow on the
// class names the thread): the window hears on, the notices posted after it
// and the broadcasts after that.
TEST(SystemNotices, AStrayQuitChangesNothing) {
    SystemNotices notices;
    const HWND window = NoticesWindow();
    ASSERT_NE(nullptr, window);
    ASSERT_EQ(window, FindWindowW(L"OrvaneRunnerNotices", nullptr));
    ASSERT_TRUE(PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0));
    // Posted messages come in the order they were posted: this one is
    // retrieved after the WM_QUIT.
    ASSERT_TRUE(PostMessageW(window, WM_TIMECHANGE, 0, 0));
    ASSERT_TRUE(WaitForObject(notices.Arrived(), 5000)) << "deaf after WM_QUIT";
    EXPECT_FALSE(notices.Take().reapply);

    EXPECT_EQ(window, FindWindowW(L"OrvaneRunnerNotices", nullptr));
    ASSERT_NE(0, SendMessageTimeoutW(HWND_BROADCAST, WM_DISPLAYCHANGE, 32, 0, SMTO_ABORTIFHUNG, 5000, nullptr));
    EXPECT_TRUE(IsSignalled(notices.Arrived()));
    EXPECT_TRUE(notices.Take().reapply);
}

struct NoticeCase {
    const char* name;
    UINT message;  // 0: the registered TaskbarCreated
    WPARAM wParam;
    bool arrives;
    bool reapply;
};

// Every notice as the system broadcasts it to every top-level window.
TEST(SystemNotices, TellsWhichNoticesCameAndWhatTheyAsk) {
    const NoticeCase cases[] = {
        {"resume, automatic", WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, true, true},
        {"resume by the user", WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, true, true},
        {"suspend", WM_POWERBROADCAST, PBT_APMSUSPEND, false, false},
        {"display change", WM_DISPLAYCHANGE, 32, true, true},
        {"work area", WM_SETTINGCHANGE, SPI_SETWORKAREA, true, true},
        {"scale (SPI_SETLOGICALDPIOVERRIDE)", WM_SETTINGCHANGE, 0x009F, true, true},
        {"a wallpaper announced", WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, false, false},
        {"desktop restarted", 0, 0, true, true},
        {"unlocked", WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, true, true},
        {"reconnected here", WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, true, true},
        {"reconnected from afar", WM_WTSSESSION_CHANGE, WTS_REMOTE_CONNECT, true, true},
        {"locked", WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, false, false},
        {"clock or zone", WM_TIMECHANGE, 0, true, false},
    };
    SystemNotices notices;
    ASSERT_NE(nullptr, NoticesWindow());
    for (const NoticeCase& notice : cases) {
        SCOPED_TRACE(notice.name);
        const UINT message = notice.message ? notice.message : RegisterWindowMessageW(L"TaskbarCreated");
        ASSERT_NE(0, SendMessageTimeoutW(HWND_BROADCAST, message, notice.wParam, 0, SMTO_ABORTIFHUNG, 5000,
                                         nullptr));
        // The window has heard it once the broadcast returns.
        EXPECT_EQ(notice.arrives, IsSignalled(notices.Arrived()));
        const Notices taken = notices.Take();
        EXPECT_EQ(notice.reapply, taken.reapply);
        EXPECT_FALSE(notices.Take().reapply) << "taken twice";
    }
}

TEST(SystemNotices, ABurstIsTakenAtOnce) {
    SystemNotices notices;
    const HWND window = NoticesWindow();
    ASSERT_NE(nullptr, window);
    SendMessageW(window, WM_TIMECHANGE, 0, 0);
    SendMessageW(window, WM_DISPLAYCHANGE, 32, 0);
    SendMessageW(window, WM_DISPLAYCHANGE, 32, 0);
    EXPECT_TRUE(IsSignalled(notices.Arrived()));
    EXPECT_FALSE(IsSignalled(notices.Arrived())) << "one wake for the burst";
    const Notices taken = notices.Take();
    EXPECT_TRUE(taken.reapply);
}

struct SessionEnd {
    HWND window;
    WPARAM ending;
};

DWORD WINAPI SendEndSession(void* end) {
    const auto* session = static_cast<SessionEnd*>(end);
    SendMessageW(session->window, WM_ENDSESSION, session->ending, ENDSESSION_LOGOFF);
    return 0;
}

// The session may end the process once WM_ENDSESSION returns: it returns
// only once the runner is done with the notices, which it gives up after
// the cycle it is in.
TEST(SystemNotices, ALogoffIsAnsweredAtOnceAndEndsOnlyOnceTheRunnerStopped) {
    std::optional<SystemNotices> notices;
    notices.emplace();
    const HWND window = NoticesWindow();
    ASSERT_NE(nullptr, window);

    DWORD_PTR answer = 0;
    const ULONGLONG asked = GetTickCount64();
    ASSERT_NE(0, SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_NORMAL, 1000, &answer));
    EXPECT_EQ(TRUE, answer);
    // Emulated, every step of the answer is slower, but it still waits for nothing.
    EXPECT_LT(GetTickCount64() - asked, Patient(500));

    SessionEnd cancelled{window, FALSE};
    SendEndSession(&cancelled);
    EXPECT_FALSE(IsSignalled(notices->SessionEnding())) << "a cancelled logoff ended the runner";

    SessionEnd logoff{window, TRUE};
    const UniqueHandle sender(CreateThread(nullptr, 0, SendEndSession, &logoff, 0, nullptr));
    ASSERT_TRUE(sender);
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(notices->SessionEnding(), 5000));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(sender.Get(), 300)) << "the logoff went on while the runner ran";
    // The runner's own wallpaper announcement still reaches the window meanwhile.
    EXPECT_NE(0, SendMessageTimeoutW(window, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0, SMTO_NORMAL, 1000, nullptr));
    notices.reset();
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(sender.Get(), 2000));
}

}  // namespace
}  // namespace orvane
