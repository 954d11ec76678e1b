#include "desktop/MessageNotice_win.h"

#include "framework/Afx_win.h"

namespace orvane {
namespace {

struct MessageStart {
    UINT textId;
    HANDLE queueReady;
};

// The thread of the message box. It makes its message queue before it says
// it has started, so that a WM_QUIT posted to it from then on is not lost:
// the box's modal loop ends on it.
DWORD WINAPI MessageThread(void* start) {
    const UINT textId = static_cast<const MessageStart*>(start)->textId;
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
    SetEvent(static_cast<const MessageStart*>(start)->queueReady);
    AfxMessageBox(textId, MB_OK);
    return 0;
}

}  // namespace

MessageNotice::~MessageNotice() { Dismiss(); }

bool MessageNotice::IsShown() const {
    return thread_ && WaitForSingleObject(thread_.Get(), 0) == WAIT_TIMEOUT;
}

void MessageNotice::Show() {
    if (IsShown()) return;
    const UniqueHandle queueReady(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!queueReady) return;
    MessageStart start{textId_, queueReady.Get()};
    thread_.Reset(CreateThread(nullptr, 0, MessageThread, &start, 0, &threadId_));
    if (!thread_) return;
    // Until the queue exists, or the thread has ended without one.
    const HANDLE started[] = {queueReady.Get(), thread_.Get()};
    WaitForMultipleObjects(2, started, FALSE, INFINITE);
}

void MessageNotice::Dismiss() {
    if (!IsShown()) return;
    PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
    // The box ends at once on WM_QUIT, whether its loop runs yet or not.
    WaitForSingleObject(thread_.Get(), INFINITE);
    thread_.Reset();
}

}  // namespace orvane
