#pragma once

#include <string>

namespace orvane {

// A file name as the platform's file calls take it: UTF-16 on Windows (the
// wide calls reach every name), bytes elsewhere.
#ifdef _WIN32
using PathChar = wchar_t;
inline constexpr PathChar PathSeparators[] = L"\\/";
#else
using PathChar = char;
inline constexpr PathChar PathSeparators[] = "/";
#endif
using FilePath = std::basic_string<PathChar>;

}  // namespace orvane
