#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace message_boxes {

struct Search {
    DWORD process;
    HWND except;
    std::vector<HWND> found;
};

inline BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (owner == search->process && window != search->except && IsWindowVisible(window) &&
        lstrcmpW(className, L"#32770") == 0)
        search->found.push_back(window);
    return TRUE;
}

inline BOOL CALLBACK AppendStaticText(HWND child, LPARAM text) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    wchar_t buffer[1024] = {};
    if (lstrcmpiW(className, L"Static") == 0 &&
        SendMessageW(child, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(buffer)) > 0)
        *reinterpret_cast<std::wstring*>(text) += buffer;
    return TRUE;
}

}  // namespace message_boxes

// The visible message boxes (dialogs of class "#32770") that a process shows,
// leaving out `except` (the process's own dialog, say).
inline std::vector<HWND> MessageBoxesOf(DWORD process, HWND except = nullptr) {
    message_boxes::Search search{process, except, {}};
    EnumWindows(message_boxes::Collect, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The message of a message box: the text of its static controls that have
// text (the icon is a static control without).
inline std::wstring MessageBoxText(HWND box) {
    std::wstring text;
    EnumChildWindows(box, message_boxes::AppendStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// Waits up to `milliseconds` for `condition` to hold, checking every 20 ms.
template <class Condition>
bool WaitUntil(DWORD milliseconds, Condition condition) {
    for (DWORD waited = 0;; waited += 20) {
        if (condition()) return true;
        if (waited >= milliseconds) return false;
        Sleep(20);
    }
}
