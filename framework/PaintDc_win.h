#pragma once

#include <windows.h>

#include "framework/Dialog_win.h"

// The device context of one WM_PAINT: BeginPaint on construction, EndPaint
// when it goes out of scope.
class CPaintDC {
public:
    explicit CPaintDC(CWnd* window) : window_(window->m_hWnd) { m_hDC = BeginPaint(window_, &m_ps); }
    ~CPaintDC() { EndPaint(window_, &m_ps); }
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    void DrawIcon(int x, int y, HICON icon) const { ::DrawIcon(m_hDC, x, y, icon); }

    HDC m_hDC = nullptr;
    PAINTSTRUCT m_ps{};

private:
    HWND window_;
};
