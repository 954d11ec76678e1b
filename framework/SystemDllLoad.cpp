#include "framework/SystemDllLoad.h"

namespace orvane {

std::optional<SystemDllLoad> SystemDllLoadOf(const std::wstring& name, bool loaderTakesSearchFlags,
                                             const std::wstring& systemFolder) {
    if (loaderTakesSearchFlags) return SystemDllLoad{name, true};
    if (systemFolder.empty()) return std::nullopt;
    return SystemDllLoad{systemFolder + L'\\' + name, false};
}

}  // namespace orvane
