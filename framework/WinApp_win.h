#pragma once

#include <windows.h>

#include <string>

class CWnd;

// The application object. Exactly one is constructed, globally, before
// WinMain runs; WinMain hands it the instance and calls InitInstance. When
// InitInstance returns, the process ends: WinMain runs no message loop, as
// each role runs its own within InitInstance (the dialog modally; the
// runner's cycle, beside its notices thread's loop, until the session ends).
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    virtual BOOL InitInstance() = 0;

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    // The executable's file name without its extension, as the platform's
    // framework names an application constructed without a name.
    std::wstring m_appName;
};

CWinApp* AfxGetApp();

// The module that holds the program's resources: the executable.
HINSTANCE AfxGetInstanceHandle();

// The running executable's full path, however long; empty when it cannot be
// had.
std::wstring GetExecutablePath();
