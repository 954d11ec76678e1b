#pragma once

#include <windows.h>

// The small part of an MFC-style application framework that Orvane uses:
// the application object, modal dialogs with a message map, message boxes
// and the current time. Class and function names follow MFC's so that the
// product code reads like the platform's own.

#include "framework/Dialog_win.h"
#include "framework/Time_win.h"
#include "framework/WinApp_win.h"

// Orvane's dialog hosts no ActiveX controls, so there is no container support
// to set up; the call stays where a platform application makes it.
inline void AfxEnableControlContainer() {}

// A modal message box owned by the main window (if any), with the
// application's name as its caption. OK and OK-Cancel boxes that name no
// icon show the warning icon. Returns the button pressed.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);
// The same with the text of string resource `textId`.
int AfxMessageBox(UINT textId, UINT type = MB_OK);
