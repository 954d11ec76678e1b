#include "framework/DllSearch_win.h"

#include <string>

void RestrictDllSearchToSystemFolder() {
    // SetDefaultDllDirectories came with an update to Windows 7: looked up,
    // so that a system without it still starts.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    if (const auto setDefault = FunctionOf<SetDefaultDllDirectoriesFunction>(GetModuleHandleW(L"kernel32.dll"),
                                                                             "SetDefaultDllDirectories"))
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Where that is missing, this still takes the current folder out.
    SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L'\\' + name;
    // By its full path, with the DLLs it imports searched for in its own
    // folder first and never in the executable's: on a system without
    // SetDefaultDllDirectories, too.
    return LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}
