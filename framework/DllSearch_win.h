#pragma once

#include <windows.h>

// Loads DLLs from the system folder only: not from the executable's own
// folder (a download or the Startup folder, where anyone may have put a DLL
// of a system name) nor from the current folder. Called first at start-up.
void RestrictDllSearchToSystemFolder();

// The DLL `name` from the system folder, and the DLLs it needs from there
// too, whatever the search order; nothing when it cannot be loaded. It stays
// loaded for the life of the process.
HMODULE LoadSystemLibrary(const wchar_t* name);

// The function `name` of `module` as the type it has; nothing without the
// module or the function.
template <class Function>
Function FunctionOf(HMODULE module, const char* name) {
    if (!module) return nullptr;
    // Through void (*)(), which converts to any function pointer without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}
