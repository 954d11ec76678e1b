#pragma once

#include <windows.h>

namespace orvane {

// The shell's calls that the control dialog makes, from shell32.dll loaded
// from the system folder when the first of them is made (LoadSystemLibrary).
// The runner makes none: it never loads shell32, nor the DLLs that come
// with it (Wine's bring shlwapi and shcore), so that none of them can come
// from a DLL planted beside the executable before the search order is set,
// and a logon's runner loads no more than it uses. Without shell32 each
// fails as its call does.

// ShellExecuteA with the verb "open", no owner window, shown normally.
HINSTANCE ShellOpen(const char* file, const char* parameters);
// SHGetSpecialFolderPath of the folder `csidl`, not created; MAX_PATH
// characters at `path`.
bool SpecialFolderPath(int csidl, char* path);
bool SpecialFolderPath(int csidl, wchar_t* path);

}  // namespace orvane
