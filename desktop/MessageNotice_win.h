#pragma once

#include <windows.h>

#include "framework/Unique_win.h"

namespace orvane {

// A message shown without holding up the caller: the runner's cycle goes on
// while it is on screen, and may take it away. At most one is shown at a
// time.
class MessageNotice {
public:
    // `textId`: the message's string resource.
    explicit MessageNotice(UINT textId) : textId_(textId) {}
    ~MessageNotice();
    MessageNotice(const MessageNotice&) = delete;
    MessageNotice& operator=(const MessageNotice&) = delete;

    // Shows the message, unless it is on screen already; returns once the
    // message's thread can be told to end.
    void Show();
    // Takes the message away, if it is on screen, and waits until it is gone.
    void Dismiss();
    bool IsShown() const;

private:
    UINT textId_;
    // The message box runs its own modal loop on a thread of its own.
    UniqueHandle thread_;
    DWORD threadId_ = 0;
};

}  // namespace orvane
