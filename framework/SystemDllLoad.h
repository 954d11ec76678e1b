#pragma once

#include <optional>
#include <string>

namespace orvane {

// How a DLL of the system folder is asked of the loader. Where the loader
// takes the LOAD_LIBRARY_SEARCH_* flags (Windows 8 on, Windows 7 with
// KB2533623: kernel32 then has AddDllDirectory), by its name alone, with
// the system folder the one place searched for it and for the DLLs it
// needs. Elsewhere by its full path in the system folder, the DLLs it needs
// searched for beside it first.
struct SystemDllLoad {
    std::wstring file;
    // LOAD_LIBRARY_SEARCH_SYSTEM32 where true, LOAD_WITH_ALTERED_SEARCH_PATH where not.
    bool systemFolderOnly;
};

// Nothing where the full path is needed and `systemFolder` is empty (not known).
std::optional<SystemDllLoad> SystemDllLoadOf(const std::wstring& name, bool loaderTakesSearchFlags,
                                             const std::wstring& systemFolder);

}  // namespace orvane
