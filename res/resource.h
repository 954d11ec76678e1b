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

// The texts a person reads, in the STRINGTABLE of Orvane.rc: every code
// page shows the same words, and a text is changed in one place (the tests
// read them from Orvane.rc too).
#define IDS_DESCRIPTION 200
#define IDS_NOT_EIGHT_DIGITS 201
#define IDS_NOT_A_REAL_DATE 202
#define IDS_BUSY 203
#define IDS_ANOTHER_ACCOUNT 204
#define IDS_SETTING_NOT_STORED 205
#define IDS_RUNNER_NOT_ENDED 206
#define IDS_RUNNERS_NOT_SEEN 207
#define IDS_COPY_NOT_INSTALLED 208
#define IDS_COPY_NOT_STARTED 209
#define IDS_COPY_NOT_REPLACED 210
#define IDS_COPY_HELD_OPEN 211
#define IDS_COPY_NOT_REMOVED 212
#define IDS_COPY_TURNED_OFF 213
#define IDS_WALLPAPER_LOCKED 214
#define IDS_NO_DESKTOP_SHELL 215
#define IDS_ZONE_MARK_KEPT 216
#define IDS_RUNNER_ENDED 217
#define IDS_GRID_NOT_DRAWN 218
#define IDS_GRID_NOT_IN_TIME 219
#define IDS_MISSING_PICTURE 300
#define IDS_SETTINGS_LOCKED 301
#define IDS_PICTURE_NOT_CURRENT 302
#define IDS_NO_ROOM 303
#define IDS_FILE_IN_THE_WAY 304
#define IDS_NO_RIGHT_TO_WRITE 305
#define IDS_PATH_TOO_LONG 306

// The dialog's caption, in UTF-8: the template's, the one the dialog checks
// its template against, and the one the tests find the dialog by. C++ takes
// it as a wide literal (L"" ORVANE_DIALOG_CAPTION: UTF-16).
#define ORVANE_DIALOG_CAPTION "Orvane桌面壁纸软件v1.0"

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
