#pragma once

#include <windows.h>

// Loads DLLs from the system folder only: not from the executable's own
// folder (a download or the Startup folder, where anyone may have put a DLL
// of a system name) nor from the current folder. Called first at start-up.
void RestrictDllSearchToSystemFolder();

// The DLL `name` from the system folder, and the DLLs it needs from there
// too, whatever the search order (framework/SystemDllLoad.h); nothing when
// it cannot be loaded. It stays loaded for the life of the process.
HMODULE LoadSystemLibrary(const wchar_t* name);

// The function `name` of `module` as the type it has; nothing without the
// module or the function.
template <class Function>
Function FunctionOf(HMODULE module, const char* name) {
    if (!module) return nullptr;
    // Through void (*)(), which converts to any function pointer without a warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// A DLL of the system folder that is loaded only when a caller needs it,
// and its functions. Made as a function's static, it is loaded at that
// function's first call, once whatever the threads, and never freed: what
// the DLL started (COM's objects, the shell's threads) may outlive its
// caller. Without the DLL every function is missing.
class SystemLibrary {
public:
    explicit SystemLibrary(const wchar_t* name) : module_(LoadSystemLibrary(name)) {}
    SystemLibrary(const SystemLibrary&) = delete;
    SystemLibrary& operator=(const SystemLibrary&) = delete;

    // The function `name` as the type it has; nothing without it.
    template <class Function>
    Function Find(const char* name) const {
        return FunctionOf<Function>(module_, name);
    }

private:
    const HMODULE module_;
};
