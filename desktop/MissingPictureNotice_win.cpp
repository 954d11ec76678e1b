#include "desktop/MissingPictureNotice_win.h"

#include "framework/Afx_win.h"

namespace orvane {
namespace {

void ShowMissingPictureMessage() { AfxMessageBox(L"图片文件不存在", MB_OK); }

// The thread of the message box. It makes its message queue before it says
// it has started, so that a WM_QUIT posted to it from then on is not lost:
// the box's modal loop ends on it.
DWORD WINAPI MessageThread(void* queueReady) {
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    SetEvent(static_cast<HANDLE>(queueReady));
    ShowMissingPictureMessage();
    return 0;
}

}  // namespace

MissingPictureNotice::~MissingPictureNotice() { Dismiss(); }

bool MissingPictureNotice::IsShown() const {
    return thread_ && WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT;
}

void MissingPictureNotice::Show() {
    if (IsShown()) return;
    const UniqueHandle queueReady(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!queueReady) return;
    thread_.Reset(CreateThread(nullptr, 0, MessageThread, queueReady.Get(), 0, &threadId_));
    if (!thread_) return;
    // Until the queue exists, or the thread has ended without one.
    const HANDLE started[] = {queueReady.Get(), thread_.Get()};
    WaitForMultipleObjects(2, started, FALSE, INFINITE);
}

void MissingPictureNotice::Dismiss() {
    if (!IsShown()) return;
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    // The box ends at once on WM_QUIT, whether its loop runs yet or not.
    WaitForSingleObject(thread_.Get(), INFINITE);
    thread_.Reset();
}

}  // namespace orvane
