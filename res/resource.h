#pragma once

// Resource identifiers shared by Orvane.rc and the code.
#define IDR_MAINFRAME 128
#define IDD_QELT_DIALOG 102

#define IDC_HOME_PAGE 1000
#define IDC_START 1002
#define IDC_STOP 1003
#define IDC_BIRTH_DATE 1004
#define IDC_DESCRIPTION 1005

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
