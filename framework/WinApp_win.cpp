#include "framework/WinApp_win.h"

#include <shlwapi.h>

#include "framework/Afx_win.h"

namespace {

CWinApp* theApplication = nullptr;

std::string ApplicationNameFromModule(HINSTANCE instance) {
    char path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(instance, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return "Orvane";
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
    app->m_appName = ApplicationNameFromModule(instance);
    app->InitInstance();
    return 0;
}
