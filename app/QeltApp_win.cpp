#include "app/QeltApp_win.h"

#include "cycle/RunnerLoop_win.h"
#include "dialog/QeltDlg_win.h"
#include "framework/ComApartment_win.h"
#include "session/RunnerRole.h"
#include "session/SessionLocks_win.h"

BOOL CQeltApp::InitInstance() {
    AfxEnableControlContainer();
    if (orvane::IsRunnerPath(GetExecutablePath())) {
        // A second runner of the session ends here, before it draws.
        if (const orvane::UniqueOwnedMutex role = orvane::ClaimRunnerRole()) orvane::RunnerLoop();
        return FALSE;
    }
    // The dialog's thread runs the shell's functions (the home page).
    const orvane::ComApartment com;
    CQeltDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
