#include "dialog/QeltDlg_win.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "framework/ResourceText_win.h"
#include "session/SessionLocks_win.h"
#include "setting/BirthDateSetting_win.h"
#include "tests/support/Patience_win.h"
#include "tests/win/MessageBoxes.h"
#include "tests/win/RegistryValueGuard.h"
#include "tests/win/WaitUntil.h"
#include "tests/win/WallpaperState.h"

namespace {

constexpr wchar_t Caption[] = L"" ORVANE_DIALOG_CAPTION;

// The real control dialog, modal on a thread of its own, as another
// process's window would be.
class RunningDialog {
public:
    RunningDialog()
        : thread_([this] {
              result_ = CQeltDlg().DoModal();
              ended_ = true;
          }) {
        // Shown once its initialisation is done.
        WaitUntil(5000, [this] {
            window_ = FindWindowW(L"#32770", Caption);
            return window_ && IsWindowVisible(window_);
        });
    }
    ~RunningDialog() {
        if (IsWindow(window_)) PostMessageW(window_, WM_COMMAND, IDCANCEL, 0);
        thread_.join();
    }
    RunningDialog(const RunningDialog&) = delete;
    RunningDialog& operator=(const RunningDialog&) = delete;

    HWND Window() const { return window_; }
    HWND Control(int id) const { return GetDlgItem(window_, id); }
    bool Answers(DWORD withinMs) const {
        return SendMessageTimeoutW(window_, WM_NULL, 0, 0, SMTO_NORMAL, withinMs, nullptr) != 0;
    }
    // Presses the button as a click does; true once the click's handler returned.
    bool Click(int id) const {
        return SendMessageTimeoutW(Control(id), BM_CLICK, 0, 0, SMTO_NORMAL, 1000, nullptr) != 0;
    }
    bool TurnButtonsEnabled() const {
        return IsWindowEnabled(Control(IDC_START)) && IsWindowEnabled(Control(IDC_STOP));
    }
    std::vector<HWND> MessageBoxes() const { return MessageBoxesOf(GetCurrentProcessId(), window_); }
    // Whether DoModal has returned `result` within `withinMs`, as it stands.
    bool Ended(INT_PTR result, DWORD withinMs) const {
        return WaitAtMost(withinMs, [this] { return ended_.load(); }) && result_ == result;
    }

private:
    HWND window_ = nullptr;
    INT_PTR result_ = 0;
    std::atomic<bool> ended_{false};
    std::thread thread_;
};

class ControlDialogTest : public ::testing::Test {
protected:
    WallpaperGuard wallpaper_;
    // Another dialog's Start or Stop, which this process's dialog must wait for.
    orvane::UniqueOwnedMutex otherDialogsTurn_ = orvane::WaitForControlTurn();
};

// After 5 s without taking messages Windows calls a window "Not Responding".
TEST_F(ControlDialogTest, WaitingForTheTurnTheDialogAnswersAndTellsWhenTheWaitRunsOut) {
    ASSERT_TRUE(otherDialogsTurn_);
    const RunningDialog dialog;
    ASSERT_TRUE(dialog.Window());
    ASSERT_TRUE(dialog.Click(IDC_STOP)) << "Stop held the dialog up";

    for (int waited = 0; waited < 6000; waited += 500) {
        SCOPED_TRACE(testing::Message() << waited << " ms into the wait");
        EXPECT_TRUE(dialog.Answers(500));
        EXPECT_FALSE(IsHungAppWindow(dialog.Window()));
        EXPECT_FALSE(IsWindowEnabled(dialog.Control(IDC_START)));
        EXPECT_FALSE(IsWindowEnabled(dialog.Control(IDC_STOP)));
        EXPECT_TRUE(IsWindowEnabled(dialog.Control(IDC_HOME_PAGE)));
        EXPECT_TRUE(dialog.MessageBoxes().empty());
        Sleep(500);
    }

    // The wait for the turn is 15 s.
    ASSERT_TRUE(WaitUntil(15000, [&] { return !dialog.MessageBoxes().empty(); }));
    EXPECT_EQ(orvane::LoadText(IDS_BUSY), MessageBoxText(dialog.MessageBoxes().front()));
    PostMessageW(dialog.MessageBoxes().front(), WM_COMMAND, IDOK, 0);
    EXPECT_TRUE(WaitUntil(5000, [&] { return dialog.MessageBoxes().empty(); }));
    EXPECT_TRUE(dialog.TurnButtonsEnabled());
}

TEST_F(ControlDialogTest, ClosedWhileItWaitsTheDialogClosesOnceTheTurnHasEnded) {
    ASSERT_TRUE(otherDialogsTurn_);
    SetWallpaper(L"C:\\marker.bmp");
    const RunningDialog dialog;
    ASSERT_TRUE(dialog.Window());
    ASSERT_TRUE(dialog.Click(IDC_STOP));
    PostMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(dialog.Answers(500));
    // A second, as it stands: well within the 15 s that Stop waits for its
    // turn, after which it would say so in a box and the dialog stay open.
    EXPECT_FALSE(dialog.Ended(IDCANCEL, 1000)) << "closed before its Stop ran";
    EXPECT_EQ(L"C:\\marker.bmp", CurrentWallpaper());

    otherDialogsTurn_.Reset();
    EXPECT_TRUE(dialog.Ended(IDCANCEL, Patient(10000)));
    EXPECT_EQ(L"", CurrentWallpaper()) << "Stop did not run";
}

// Counts the messages that it takes from the dialog's thread before the
// dialog sees them: those that a Start or Stop's thread posts as it ends.
std::atomic<int> droppedTurnEnds{0};
LRESULT CALLBACK DropTurnEnded(int code, WPARAM removed, LPARAM message) {
    auto* taken = reinterpret_cast<MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && taken->message == WM_APP + 1) {
        taken->message = WM_NULL;
        ++droppedTurnEnds;
    }
    return CallNextHookEx(nullptr, code, removed, message);
}

// The message that a turn's thread posts as it ends is lost: the dialog
// still learns from the thread that the turn ended, takes Start and Stop
// again and can be closed.
TEST_F(ControlDialogTest, ATurnWhoseEndingMessageIsLostEndsAllTheSame) {
    ASSERT_TRUE(otherDialogsTurn_);
    SetWallpaper(L"C:\\marker.bmp");
    const RunningDialog dialog;
    ASSERT_TRUE(dialog.Window());
    struct Hook {
        HHOOK handle;
        ~Hook() { UnhookWindowsHookEx(handle); }
    } const hook{SetWindowsHookExW(WH_GETMESSAGE, DropTurnEnded, nullptr,
                                   GetWindowThreadProcessId(dialog.Window(), nullptr))};
    ASSERT_TRUE(hook.handle);
    droppedTurnEnds = 0;
    ASSERT_TRUE(dialog.Click(IDC_STOP));
    otherDialogsTurn_.Reset();

    EXPECT_TRUE(WaitUntil(10000, [&] { return dialog.TurnButtonsEnabled(); }))
        << "the dialog waits for a turn that has ended";
    EXPECT_EQ(1, droppedTurnEnds.load());
    EXPECT_EQ(L"", CurrentWallpaper()) << "Stop did not run";
    EXPECT_TRUE(dialog.MessageBoxes().empty());
    PostMessageW(dialog.Window(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_TRUE(dialog.Ended(IDCANCEL, Patient(5000)));
}

// The field's ES_NUMBER filters what is typed, not what is pasted or set:
// Start itself refuses every text but eight ASCII digits of a real date,
// tells why, and stores nothing. Refused before it waits for its turn, which
// another dialog holds here: a text let through would end in the Busy message.
TEST_F(ControlDialogTest, StartRefusesAnyTextButEightDigitsOfARealDate) {
    const std::wstring notEightDigits = orvane::LoadText(IDS_NOT_EIGHT_DIGITS);
    const std::wstring notARealDate = orvane::LoadText(IDS_NOT_A_REAL_DATE);
    const wchar_t* const NotEightDigits = notEightDigits.c_str();
    const wchar_t* const NotARealDate = notARealDate.c_str();
    const struct {
        const wchar_t* text;
        const wchar_t* message;
    } cases[] = {
        // Eight characters that a number reading field by field would take
        // for a date: 0198-01-21, 1980-12-01, 1980-01-01, 1980-01-01.
        {L" 1980121", NotEightDigits},
        {L"1980121 ", NotEightDigits},
        {L"1980 1 1", NotEightDigits},
        {L"1980+1+1", NotEightDigits},
        {L"1980-1-1", NotEightDigits},
        {L"+1980121", NotEightDigits},
        {L"\t1980121", NotEightDigits},
        // Digits of other scripts, whether the ANSI code page makes eight
        // bytes of them (936: "１９８０") or narrows them to ASCII digits
        // (1252: "１" and "₁" to "1").
        {L"１９８０", NotEightDigits},
        {L"１９８００１２１", NotEightDigits},
        {L"₁₉₈₀₁₂₂₁", NotEightDigits},
        {L"١٩٨٠١٢٢١", NotEightDigits},
        {L"1980012", NotEightDigits},
        {L"198001211", NotEightDigits},
        {L"", NotEightDigits},
        {L"19801321", NotARealDate},
        {L"19800230", NotARealDate},
        {L"00000000", NotARealDate},
    };
    ASSERT_TRUE(otherDialogsTurn_);
    RegistryValueGuard setting("SOFTWARE", "vorn");
    ASSERT_TRUE(orvane::WriteBirthDateSetting("19800121"));
    const RunningDialog dialog;
    ASSERT_TRUE(dialog.Window());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field \"" << c.text << '"');
        ASSERT_TRUE(SetWindowTextW(dialog.Control(IDC_BIRTH_DATE), c.text));
        // The message box holds the click's handler up: posted, not sent.
        PostMessageW(dialog.Control(IDC_START), BM_CLICK, 0, 0);
        ASSERT_TRUE(WaitUntil(5000, [&] { return !dialog.MessageBoxes().empty(); })) << "no message";
        const HWND box = dialog.MessageBoxes().front();
        EXPECT_EQ(c.message, MessageBoxText(box));
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil(5000, [&] { return dialog.MessageBoxes().empty(); }));
        EXPECT_TRUE(dialog.TurnButtonsEnabled()) << "a Start began";
        EXPECT_EQ(L"19800121", orvane::ReadBirthDateSetting());
    }
}

}  // namespace
