#pragma once

#include <windows.h>

#include <string>

namespace orvane {

// The text of string resource `id` of the program's module, as UTF-16;
// empty when there is none.
std::wstring LoadText(UINT id);

}  // namespace orvane
