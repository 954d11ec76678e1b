#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "tests/win/WaitUntil.h"  // tests wait for message boxes with it
#include "tests/win/WindowQueries.h"

namespace message_boxes {

struct Search {
    DWORD process;
    HWND except;
    std::vector<HWND> found;
};

inline BOOL CALLBACK Collect(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (ProcessOf(window) == search->process && window != search->except && IsWindowVisible(window) &&
        ClassNameIs(window, L"#32770"))
        search->found.push_back(window);
    return TRUE;
}

inline BOOL CALLBACK AppendStaticText(HWND child, LPARAM text) {
    if (ClassNameIs(child, L"Static")) *reinterpret_cast<std::wstring*>(text) += WindowText(child);
    return TRUE;
}

inline BOOL CALLBACK FindIcon(HWND child, LPARAM found) {
    if (ClassNameIs(child, L"Static") && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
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

// The message of a message box: the text of its static controls (the icon
// is a static control without text).
inline std::wstring MessageBoxText(HWND box) {
    std::wstring text;
    EnumChildWindows(box, message_boxes::AppendStaticText, reinterpret_cast<LPARAM>(&text));
    return text;
}

// The static control that shows a message box's icon, or null.
inline HWND MessageBoxIconControl(HWND box) {
    HWND control = nullptr;
    EnumChildWindows(box, message_boxes::FindIcon, reinterpret_cast<LPARAM>(&control));
    return control;
}
