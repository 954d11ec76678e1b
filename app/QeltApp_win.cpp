#include "app/QeltApp_win.h"

#include <shlwapi.h>

#include <cstring>

#include "app/BirthDate.h"
#include "app/RunnerLoop_win.h"
#include "dialog/QeltDlg_win.h"

namespace {

bool RunsAsRunner() {
    char path[MAX_PATH] = {};
    if (!GetExecutablePath(path)) return false;
    return std::strcmp(PathFindFileNameA(path), orvane::RunnerFileName) == 0;
}

}  // namespace

BOOL CQeltApp::InitInstance() {
    AfxEnableControlContainer();
    if (RunsAsRunner()) {
        orvane::RunnerLoop();
        return FALSE;
    }
    CQeltDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
