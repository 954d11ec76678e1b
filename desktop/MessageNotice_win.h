#pragma once

#include <windows.h>

#include "framework/Unique_win.h"

namespace orvane {

// The runner's messages.
inline constexpr wchar_t MissingPictureText[] = L"图片文件不存在";
inline constexpr wchar_t PictureNotCurrentText[] = L"图片文件无法更新";
inline constexpr wchar_t NoRoomText[] = L"磁盘空间不足，无法更新图片文件";
inline constexpr wchar_t FileInTheWayText[] = L"图片文件被其他文件或程序占用，无法更新";
inline constexpr wchar_t NoRightToWriteText[] = L"没有写入图片文件的权限，无法更新";
inline constexpr wchar_t PathTooLongText[] = L"临时文件夹路径过长，无法设置壁纸";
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
