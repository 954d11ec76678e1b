#pragma once

#include "framework/Afx_win.h"

// The application object: chooses the role from the executable's file name.
class CQeltApp : public CWinApp {
public:
    // Returns false in both roles, so the process ends when it returns; the
    // runner role returns only when its setting is unusable or another
    // runner of the session is running.
    BOOL InitInstance() override;
};
