#include "desktop/MissingPictureNotice_win.h"

#include "framework/Afx_win.h"

namespace orvane {
namespace {

constexpr DWORD DismissWaitMs = 5000;

DWORD WINAPI ShowMessage(void*) {
    AfxMessageBox(L"图片文件不存在", MB_OK);
    return 0;
}

// Presses OK in the thread's message box, which ends its modal loop.
BOOL CALLBACK PressOk(HWND window, LPARAM) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (lstrcmpW(className, L"#32770") == 0) PostMessageW(window, WM_COMMAND, IDOK, 0);
    return TRUE;
}

}  // namespace

MissingPictureNotice::~MissingPictureNotice() { Dismiss(); }

bool MissingPictureNotice::IsShown() const {
    return thread_ && WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT;
}

void MissingPictureNotice::Show() {
    if (IsShown()) return;
    thread_.Reset(CreateThread(nullptr, 0, ShowMessage, nullptr, 0, &threadId_));
}

void MissingPictureNotice::Dismiss() {
    if (!IsShown()) return;
    // The box may not be up yet when its thread has only just started:
    // keep pressing until the thread ends.
    for (DWORD waited = 0; waited < DismissWaitMs && IsShown(); waited += 50) {
        EnumThreadWindows(threadId_, PressOk, 0);
        WaitForSingleObject(thread_.Get(), 50);
    }
}

}  // namespace orvane
