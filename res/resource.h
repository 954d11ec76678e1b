#pragma once

// Resource identifiers shared by Orvane.rc and the code; the test scripts
// read the control identifiers from here too (tests/support/dialog-driver.sh).
#define IDR_MAINFRAME 128
#define IDD_QELT_DIALOG 102

#define IDC_HOME_PAGE 1000
#define IDC_START 1002
#define IDC_STOP 1003
#define IDC_BIRTH_DATE 1004
#define IDC_DESCRIPTION 1005

// The dialog's caption, in UTF-8: the template's, the one the dialog checks
// its template against, and the one the tests find the dialog by. C++ takes
// it as a wide literal (L"" ORVANE_DIALOG_CAPTION: UTF-16).
#define ORVANE_DIALOG_CAPTION "Orvane桌面壁纸软件v1.0"

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
