#pragma once

#include <string>

namespace orvane {

// Asks the desktop's own shell to start the program at `path`, in the
// folder `folder`: the program then runs as the shell's child, at the level
// of the user's desktop, whatever the level of the caller. This is how
// Microsoft documents starting an unelevated program from an elevated one
// (IShellWindows, the desktop's view, IShellDispatch2::ShellExecute). False
// when the shell could not be reached, refused, or has not answered within
// 15 seconds (it hangs: the call is left to itself on a thread of its own).
// The shell starts the program on its own, so that a program that then
// fails to start is not seen here.
bool StartThroughDesktopShell(const std::wstring& path, const std::wstring& folder);

}  // namespace orvane
