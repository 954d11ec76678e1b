#include "framework/DllSearch_win.h"

#include <string>

#include "framework/SystemDllLoad.h"

namespace {

HMODULE Kernel32() { return GetModuleHandleW(L"kernel32.dll"); }

std::wstring SystemFolder() {
    wchar_t folder[MAX_PATH] = {};
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length < MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace

void RestrictDllSearchToSystemFolder() {
    // SetDefaultDllDirectories came with an update to Windows 7: looked up,
    // so that a system without it still starts.
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    if (const auto setDefault = FunctionOf<SetDefaultDllDirectoriesFunction>(Kernel32(), "SetDefaultDllDirectories"))
        setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
    // Where that is missing, this still takes the current folder out.
    SetDllDirectoryW(L"");
}

HMODULE LoadSystemLibrary(const wchar_t* name) {
    // Microsoft's test for the LOAD_LIBRARY_SEARCH_* flags: the loader that
    // takes them came with AddDllDirectory.
    const bool searchFlags = GetProcAddress(Kernel32(), "AddDllDirectory") != nullptr;
    const auto load = orvane::SystemDllLoadOf(name, searchFlags, SystemFolder());
    if (!load) return nullptr;
    return LoadLibraryExW(load->file.c_str(), nullptr,
                          load->systemFolderOnly ? LOAD_LIBRARY_SEARCH_SYSTEM32 : LOAD_WITH_ALTERED_SEARCH_PATH);
}
