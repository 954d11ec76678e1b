#pragma once

#include <windows.h>

#include "framework/Unique_win.h"

namespace orvane {

// The message that the picture file does not exist, shown without holding
// up the caller: the runner's cycle goes on while it is on screen, and takes
// it away once there is a picture again. At most one is shown at a time.
class MissingPictureNotice {
public:
    MissingPictureNotice() = default;
    ~MissingPictureNotice();
    MissingPictureNotice(const MissingPictureNotice&) = delete;
    MissingPictureNotice& operator=(const MissingPictureNotice&) = delete;

    // Shows the message, unless it is on screen already; returns once the
    // message's thread can be told to end.
    void Show();
    // Takes the message away, if it is on screen, and waits until it is gone.
    void Dismiss();
    bool IsShown() const;

private:
    // The message box runs its own modal loop on a thread of its own.
    UniqueHandle thread_;
    DWORD threadId_ = 0;
};

}  // namespace orvane
