#include <windows.h>

#include <gtest/gtest.h>

#include "framework/Afx_win.h"
#include "framework/ResourceText_win.h"
#include "res/resource.h"

namespace {

// A dialog on the program's own template whose drag-icon handler sends its
// dialog a message that asks for the platform's default handling (a paint),
// as a handler does when it opens a message box over the dialog.
class NestingDialog : public CDialog {
public:
    NestingDialog() : CDialog(IDD_QELT_DIALOG) { running = this; }
    ~NestingDialog() override { running = nullptr; }

    HCURSOR dragIcon = reinterpret_cast<HCURSOR>(LoadIconA(nullptr, IDI_ASTERISK));
    LRESULT answered = 0;

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        SetTimer(m_hWnd, 1, 10, AskForDragIcon);
        return TRUE;
    }
    void OnPaint() { CDialog::OnPaint(); }
    HCURSOR OnQueryDragIcon() {
        SendMessage(WM_PAINT);
        return dragIcon;
    }

    DECLARE_MESSAGE_MAP()

private:
    static inline NestingDialog* running = nullptr;

    static void CALLBACK AskForDragIcon(HWND window, UINT, UINT_PTR timer, DWORD) {
        KillTimer(window, timer);
        running->answered = SendMessageW(window, WM_QUERYDRAGICON, 0, 0);
        running->EndDialog(IDOK);
    }
};

BEGIN_MESSAGE_MAP(NestingDialog, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
END_MESSAGE_MAP()

TEST(DialogMessageMapTest, NestedDefaultHandlingLeavesTheOuterResultAlone) {
    NestingDialog dialog;
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.answered, reinterpret_cast<LRESULT>(dialog.dragIcon));
}

}  // namespace

// A string resource comes back whole, every line break in it, in UTF-16;
// an identifier the program has no text for gives none.
TEST(ResourceTextTest, LoadsTheWholeTextOrNone) {
    const std::wstring description = orvane::LoadText(IDS_DESCRIPTION);
    EXPECT_EQ(0u, description.find(L"桌面壁纸被划分为一堆格子"));
    EXPECT_NE(std::wstring::npos, description.find(L"不要浪费时间！")) << "cut short";
    EXPECT_EQ(std::wstring::npos, description.find(L'\0'));
    EXPECT_EQ(L"", orvane::LoadText(IDS_DESCRIPTION + 999));
}
