#include "framework/Dialog_win.h"

#include <utility>

#include "framework/WinApp_win.h"

CDialog::CDialog(UINT templateId, CWnd* parent) : templateId_(templateId), parent_(parent) {}

INT_PTR CDialog::DoModal() {
    HWND owner = parent_ ? parent_->m_hWnd : nullptr;
    return DialogBoxParamW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(templateId_), owner, DialogProc,
                           reinterpret_cast<LPARAM>(this));
}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    CDataExchange dx(saveAndValidate != FALSE);
    DoDataExchange(&dx);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

bool CDialog::OnMapMessage(UINT message, WPARAM wParam, LPARAM, INT_PTR& result) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED) return false;
    switch (LOWORD(wParam)) {
    case IDOK: OnOK(); break;
    case IDCANCEL: OnCancel(); break;
    default: return false;
    }
    result = TRUE;
    return true;
}

// Like the platform's framework, a dialog that OnInitDialog did not move is
// centred on the screen: the template places it at (0, 0).
BOOL CDialog::InitDialog() {
    RECT before{};
    GetWindowRect(m_hWnd, &before);
    const BOOL defaultFocus = OnInitDialog();
    RECT after{};
    GetWindowRect(m_hWnd, &after);
    if (EqualRect(&before, &after) && !parent_) {
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int width = after.right - after.left;
        const int height = after.bottom - after.top;
        SetWindowPos(m_hWnd, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    return defaultFocus;
}

// A handler may send messages to its own dialog (a message box's modal loop
// paints it, for one), so each message keeps its own Default() request.
INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    const bool outerWantsDefault = std::exchange(wantsDefault_, false);
    INT_PTR result = FALSE;
    const bool taken = OnMapMessage(message, wParam, lParam, result) && !wantsDefault_;
    wantsDefault_ = outerWantsDefault;
    return taken ? result : FALSE;
}

INT_PTR CALLBACK CDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* dialog = reinterpret_cast<CDialog*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        dialog->m_hWnd = window;
        return dialog->InitDialog();
    }
    // Messages that come before WM_INITDIALOG (WM_SETFONT, ...) find no
    // dialog object yet and get the platform's handling.
    auto* dialog = reinterpret_cast<CDialog*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!dialog) return FALSE;
    if (message == WM_NCDESTROY) {
        dialog->m_hWnd = nullptr;
        return FALSE;
    }
    return dialog->HandleMessage(message, wParam, lParam);
}
