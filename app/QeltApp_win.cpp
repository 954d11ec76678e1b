#include "app/QeltApp_win.h"

#include <shlwapi.h>

#include <cwchar>
#include <string>

#include "app/RunnerLoop_win.h"
#include "dialog/QeltDlg_win.h"
#include "runner/RunnerFileName.h"
#include "runner/SessionLocks_win.h"

namespace {

bool RunsAsRunner() {
    const std::wstring path = GetExecutablePath();
    return !path.empty() && std::wcscmp(PathFindFileNameW(path.c_str()), orvane::RunnerFileName) == 0;
}

}  // namespace

BOOL CQeltApp::InitInstance() {
    AfxEnableControlContainer();
    if (RunsAsRunner()) {
        // A second runner of the session ends here, before it draws.
        if (const orvane::UniqueOwnedMutex role = orvane::ClaimRunnerRole()) orvane::RunnerLoop();
        return FALSE;
    }
    CQeltDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
