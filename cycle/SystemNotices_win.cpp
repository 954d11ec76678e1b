#include "cycle/SystemNotices_win.h"

#include <wtsapi32.h>

#include "framework/DllSearch_win.h"

namespace orvane {
namespace {

constexpr wchar_t WindowClassName[] = L"OrvaneRunnerNotices";
// How long a session end waits for the runner to finish a cycle: a picture
// of 8K pixels (16.6 MB) is written in some tens of milliseconds on an idle
// disk, but its flush may take seconds on a slow or busy one.
constexpr DWORD SessionEndWaitMs = 5000;
// Session notices need the session service, which may not have started yet
// when the runner starts at logon: registering is tried again this often.
constexpr UINT_PTR RetrySessionTimer = 1;
constexpr UINT RetrySessionMs = 60 * 1000;

// The session's lock and connect notices come only to a window that asked
// for them, through wtsapi32.dll from the system folder: not a DLL that the
// loader could find beside the executable.
const SystemLibrary& Wtsapi32() {
    static const SystemLibrary wtsapi32(L"wtsapi32.dll");
    return wtsapi32;
}

class SessionNotifications {
public:
    ~SessionNotifications() {
        if (registered_) unregister_(registered_);
    }

    bool Register(HWND window) {
        if (!register_ || !unregister_ || !register_(window, NOTIFY_FOR_THIS_SESSION)) return false;
        registered_ = window;
        return true;
    }

private:
    using RegisterFunction = BOOL(WINAPI*)(HWND, DWORD);
    using UnregisterFunction = BOOL(WINAPI*)(HWND);

    const RegisterFunction register_ = Wtsapi32().Find<RegisterFunction>("WTSRegisterSessionNotification");
    const UnregisterFunction unregister_ = Wtsapi32().Find<UnregisterFunction>("WTSUnRegisterSessionNotification");
    HWND registered_ = nullptr;
};

bool IsResume(WPARAM event) { return event == PBT_APMRESUMEAUTOMATIC || event == PBT_APMRESUMESUSPEND; }

// SPI_SETLOGICALDPIOVERRIDE, which the headers declare from Windows 8.1 on:
// the display's scale changed.
constexpr WPARAM ScaleSetting = 0x009F;

bool IsScreenSetting(WPARAM setting) { return setting == SPI_SETWORKAREA || setting == ScaleSetting; }

bool IsSessionBack(WPARAM event) {
    return event == WTS_SESSION_UNLOCK || event == WTS_CONSOLE_CONNECT || event == WTS_REMOTE_CONNECT;
}

// Waits for `handle`, handling the messages that other threads send to this
// one meanwhile: the runner's own wallpaper announcement comes to this
// window too, and must not wait for the wait to end.
void WaitHandlingSentMessages(HANDLE handle, DWORD timeoutMs) {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    for (ULONGLONG now = GetTickCount64(); now < deadline; now = GetTickCount64()) {
        const DWORD result =
            MsgWaitForMultipleObjects(1, &handle, FALSE, static_cast<DWORD>(deadline - now), QS_SENDMESSAGE);
        if (result != WAIT_OBJECT_0 + 1) return;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace

SystemNotices::SystemNotices()
    : arrived_(CreateEventW(nullptr, FALSE, FALSE, nullptr)),
      ending_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      runnerStopped_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      windowReady_(CreateEventW(nullptr, TRUE, FALSE, nullptr)),
      taskbarCreated_(RegisterWindowMessageW(L"TaskbarCreated")) {
    if (!arrived_ || !ending_ || !runnerStopped_ || !windowReady_) return;
    thread_.Reset(CreateThread(nullptr, 0, WindowThread, this, 0, nullptr));
    if (!thread_) return;
    // Until the window hears, or the thread has ended without one.
    const HANDLE started[] = {windowReady_.Get(), thread_.Get()};
    WaitForMultipleObjects(2, started, FALSE, INFINITE);
}

SystemNotices::~SystemNotices() {
    if (!thread_) return;
    SetEvent(runnerStopped_.Get());
    // The window's procedure uses this object until its thread has ended.
    WaitForSingleObject(thread_.Get(), INFINITE);
}

Notices SystemNotices::Take() {
    Notices taken;
    taken.reapply = reapply_.exchange(false);
    return taken;
}

DWORD WINAPI SystemNotices::WindowThread(void* self) {
    auto& notices = *static_cast<SystemNotices*>(self);
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = WindowClassName;
    RegisterClassW(&windowClass);  // fails harmlessly when a window before this one registered it
    // A tool window is never in the task bar, and without WS_VISIBLE it is never shown.
    const HWND window = CreateWindowExW(WS_EX_TOOLWINDOW, WindowClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                        nullptr, instance, &notices);
    SetEvent(notices.windowReady_.Get());
    if (!window) return 1;

    {
        // Asked for as long as the window hears, and given up before it goes.
        SessionNotifications session;
        if (!session.Register(window)) SetTimer(window, RetrySessionTimer, RetrySessionMs, nullptr);
        // The window hears until the runner stops, and only then: any
        // program may post WM_QUIT to this thread, and it is dropped.
        const HANDLE stopped = notices.runnerStopped_.Get();
        while (MsgWaitForMultipleObjectsEx(1, &stopped, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
               WAIT_OBJECT_0 + 1) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (message.message == WM_QUIT) continue;
                if (message.message == WM_TIMER && message.wParam == RetrySessionTimer) {
                    if (session.Register(window)) KillTimer(window, RetrySessionTimer);
                    continue;
                }
                DispatchMessageW(&message);
            }
        }
    }
    DestroyWindow(window);
    return 0;
}

LRESULT CALLBACK SystemNotices::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<SystemNotices*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        if (wParam) self->EndSession();
        return 0;
    case WM_CLOSE:
        // The window lives as long as the runner: another program's request
        // to close it would only leave the runner deaf.
        return 0;
    default:
        self->Hear(message, wParam);
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

void SystemNotices::Hear(UINT message, WPARAM wParam) {
    switch (message) {
    case WM_POWERBROADCAST:
        if (IsResume(wParam)) Note(true);
        break;
    case WM_DISPLAYCHANGE:
    case WM_DPICHANGED:
        Note(true);
        break;
    case WM_SETTINGCHANGE:
        // Not the wallpaper announcements, the runner's own among them.
        if (IsScreenSetting(wParam)) Note(true);
        break;
    case WM_WTSSESSION_CHANGE:
        if (IsSessionBack(wParam)) Note(true);
        break;
    case WM_TIMECHANGE:
        Note(false);
        break;
    default:
        if (taskbarCreated_ != 0 && message == taskbarCreated_) Note(true);
        break;
    }
}

void SystemNotices::Note(bool reapply) {
    if (reapply) reapply_ = true;
    SetEvent(arrived_.Get());
}

// The process may be ended as soon as this returns: first the runner
// finishes the cycle it is in, so that no write is cut off.
void SystemNotices::EndSession() {
    SetEvent(ending_.Get());
    WaitHandlingSentMessages(runnerStopped_.Get(), SessionEndWaitMs);
}

}  // namespace orvane
