#include "framework/WinApp_win.h"

#include <shlwapi.h>

#include "framework/Afx_win.h"

namespace {

CWinApp* theApplication = nullptr;

std::string ApplicationName() {
    char path[MAX_PATH] = {};
    if (!GetExecutablePath(path)) return "Orvane";
    char* name = PathFindFileNameA(path);
    PathRemoveExtensionA(name);
    return name;
}

}  // namespace

CWinApp::CWinApp() { theApplication = this; }

CWinApp::~CWinApp() {
    if (theApplication == this) theApplication = nullptr;
}

CWinApp* AfxGetApp() { return theApplication; }

HINSTANCE AfxGetInstanceHandle() {
    return theApplication && theApplication->m_hInstance ? theApplication->m_hInstance
                                                         : GetModuleHandleW(nullptr);
}

bool GetExecutablePath(char (&path)[MAX_PATH]) {
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    return length != 0 && length < MAX_PATH;
}

int AfxMessageBox(const char* text, UINT type) {
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    const char* caption = app ? app->m_appName.c_str() : "Orvane";
    return MessageBoxA(owner, text, caption, type);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    app->m_hInstance = instance;
    app->m_appName = ApplicationName();
    app->InitInstance();
    return 0;
}
