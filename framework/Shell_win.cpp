#include "framework/Shell_win.h"

#include "framework/DllSearch_win.h"

namespace orvane {
namespace {

// Never freed: ShellExecute may leave work of its own running in shell32.
const SystemLibrary& Shell32() {
    static const SystemLibrary shell32(L"shell32.dll");
    return shell32;
}

}  // namespace

HINSTANCE ShellOpen(const char* file, const char* parameters) {
    using Execute = HINSTANCE(WINAPI*)(HWND, const char*, const char*, const char*, const char*, INT);
    const auto execute = Shell32().Find<Execute>("ShellExecuteA");
    if (!execute) return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(ERROR_FILE_NOT_FOUND));
    return execute(nullptr, "open", file, parameters, nullptr, SW_SHOWNORMAL);
}

bool SpecialFolderPath(int csidl, char* path) {
    using FolderPath = BOOL(WINAPI*)(HWND, char*, int, BOOL);
    const auto folderPath = Shell32().Find<FolderPath>("SHGetSpecialFolderPathA");
    return folderPath && folderPath(nullptr, path, csidl, FALSE);
}

bool SpecialFolderPath(int csidl, wchar_t* path) {
    using FolderPath = BOOL(WINAPI*)(HWND, wchar_t*, int, BOOL);
    const auto folderPath = Shell32().Find<FolderPath>("SHGetSpecialFolderPathW");
    return folderPath && folderPath(nullptr, path, csidl, FALSE);
}

}  // namespace orvane
