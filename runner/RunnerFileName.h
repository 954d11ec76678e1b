#pragma once

namespace orvane {

// The file name that makes the executable the runner; any other name is the
// control program. Compared exactly, so "VORNRUN.EXE" is not the runner.
inline constexpr wchar_t RunnerFileName[] = L"vornrun.exe";

}  // namespace orvane
