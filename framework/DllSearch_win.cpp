#include "framework/DllSearch_win.h"

#include <windows.h>

void RestrictDllSearchToSystemFolder() {
    // SetDefaultDllDirectories came with an update to Windows 7: looked up,
    // so that a system without it still starts.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    if (HMODULE kernel = GetModuleHandleW(L"kernel32.dll")) {
        const FARPROC found = GetProcAddress(kernel, "SetDefaultDllDirectories");
        // Through void (*)(), which converts to any function pointer without a warning.
        const auto setDefault = reinterpret_cast<SetDefaultDllDirectoriesFunction>(
            reinterpret_cast<void (*)()>(found));
        if (setDefault) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    }
    // Where that is missing, this still takes the current folder out.
    SetDllDirectoryW(L"");
}
