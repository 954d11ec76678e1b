#pragma once

#include <windows.h>

#include "framework/Unique_win.h"

namespace orvane {

// The runner's messages.
inline constexpr wchar_t MissingPictureText[] = L"图片文件不存在";
inline constexpr wchar_t SettingsLockedText[] = L"桌面设置被锁定，无法设置壁纸";

// A message shown without holding up the caller: the runner's cycle goes on
// while it is on screen, and may take it away. At most one is shown at a
// time.
class MessageNotice {
public:
    // `text` must outlive the notice.
    explicit MessageNotice(const wchar_t* text) : text_(text) {}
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
    const wchar_t* text_;
    // The message box runs its own modal loop on a thread of its own.
    UniqueHandle thread_;
    DWORD threadId_ = 0;
};

}  // namespace orvane
