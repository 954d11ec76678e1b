#pragma once

#include <windows.h>

#include <optional>
#include <vector>

namespace orvane {

// The runners of the caller's logon session: the processes whose executable
// file name is exactly "vornrun.exe" (case-sensitive: "VORNRUN.EXE" is not
// a runner, as it is no runner by its role either). A runner that this user
// may not open is another account's, and not among them. Nothing when the
// processes could not be looked at (no snapshot, a session that cannot be
// read for another reason): then whether a runner runs is not known, which
// is not "none".
std::optional<std::vector<DWORD>> FindRunners();

// How ending the runners went.
enum class RunnersEnd {
    NoneLeft,      // none is left, also when there was none
    NotEnded,      // one could not be ended within a few seconds
    CouldNotLook,  // the processes could not be looked at: a runner may still run
};

// Ends every runner of the caller's logon session with exit code 4 and
// waits until they are gone, a few seconds at most. Runners of other
// users' sessions are left alone.
RunnersEnd EndRunners();

}  // namespace orvane
