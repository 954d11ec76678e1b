#pragma once

#include <windows.h>

#include <string>

#include "tests/support/Patience_win.h"

// What a test reads of a window that another thread or process owns. Reads
// that the owner's thread must answer give up after a few seconds, so that a
// dialog stuck in a handler fails the test instead of hanging it.

inline UINT WindowAnswerMs() { return Patient(5000); }

inline bool ClassNameIs(HWND window, const wchar_t* name) {
    wchar_t className[32] = {};
    GetClassNameW(window, className, 32);
    return lstrcmpiW(className, name) == 0;
}

// The text of any window, an edit control of another process too (which
// GetWindowText does not read); "" when the owner does not answer.
inline std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text),
                             SMTO_NORMAL | SMTO_ABORTIFHUNG, WindowAnswerMs(), &copied))
        return L"";
    return text;
}

inline DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}
