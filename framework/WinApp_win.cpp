#include "framework/WinApp_win.h"

#include "framework/Afx_win.h"
#include "framework/DllSearch_win.h"
#include "framework/PathName.h"
#include "framework/ResourceText_win.h"

namespace {

CWinApp* theApplication = nullptr;

std::wstring ApplicationName() {
    const std::wstring path = GetExecutablePath();
    if (path.empty()) return L"Orvane";
    return orvane::WithoutExtension(orvane::FileNameOf(path));
}

// The platform's framework gives a message box without an icon of its own
// the warning icon, and its sound, when its buttons are OK or OK and Cancel.
UINT WithDefaultIcon(UINT type) {
    if ((type & MB_ICONMASK) != 0) return type;
    const UINT buttons = type & MB_TYPEMASK;
    return buttons == MB_OK || buttons == MB_OKCANCEL ? type | MB_ICONEXCLAMATION : type;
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

std::wstring GetExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD size = static_cast<DWORD>(path.size());
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
        if (length == 0) return {};
        // A path that does not fit comes back cut to the buffer's size.
        if (length < size) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

int AfxMessageBox(const wchar_t* text, UINT type) {
    CWinApp* app = AfxGetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->m_hWnd : nullptr;
    const wchar_t* caption = app ? app->m_appName.c_str() : L"Orvane";
    return MessageBoxW(owner, text, caption, WithDefaultIcon(type));
}

int AfxMessageBox(UINT textId, UINT type) { return AfxMessageBox(orvane::LoadText(textId).c_str(), type); }

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    RestrictDllSearchToSystemFolder();
    CWinApp* app = AfxGetApp();
    if (!app) return 1;
    app->m_hInstance = instance;
    app->m_appName = ApplicationName();
    app->InitInstance();
    return 0;
}
