#pragma once

#include <windows.h>

#include <atomic>

#include "framework/Unique_win.h"

namespace orvane {

// What the system's notices since the runner last looked ask of it. Any
// notice at all asks for a cycle: a changed clock or time zone, a resume,
// may have brought a new day, or moved the next local midnight.
struct Notices {
    // The desktop may have dropped the wallpaper while the profile still
    // names it: after a resume, a display change, a restarted shell, an
    // unlocked or reconnected session.
    bool reapply = false;
};

// Hears the system through one hidden top-level window (never shown, no
// task-bar button), since broadcasts reach top-level windows only. The
// window has a thread of its own, so that it answers at once, also while
// the runner writes a picture: a broadcast or a logoff never waits for it.
class SystemNotices {
public:
    SystemNotices();
    // Lets a session end that waits for the runner go on, closes the window
    // and waits until its thread has ended.
    ~SystemNotices();
    SystemNotices(const SystemNotices&) = delete;
    SystemNotices& operator=(const SystemNotices&) = delete;

    // Signalled once a notice has come in that Take has not returned yet.
    HANDLE Arrived() const { return arrived_.Get(); }
    // Signalled for good once the session ends. The session waits, for a
    // few seconds at most, until this object is destroyed, so that the
    // runner can finish what it is writing first.
    HANDLE SessionEnding() const { return ending_.Get(); }
    // The notices since the last call.
    Notices Take();

private:
    static DWORD WINAPI WindowThread(void* self);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    // Notes the notices among the messages; every message still goes on to
    // the default procedure.
    void Hear(UINT message, WPARAM wParam);
    void Note(bool reapply);
    void EndSession();

    UniqueHandle arrived_;
    UniqueHandle ending_;
    UniqueHandle runnerStopped_;
    UniqueHandle windowReady_;
    std::atomic<bool> reapply_{false};
    UINT taskbarCreated_ = 0;
    UniqueHandle thread_;
};

}  // namespace orvane
