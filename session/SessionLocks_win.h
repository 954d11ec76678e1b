#pragma once

#include "framework/Unique_win.h"

namespace orvane {

// Named mutexes of the user's logon session ("Local\" names): processes of
// other sessions have mutexes of their own under the same names.

// The runner's claim to its role, a mutex it owns for its whole life, so
// that a session has one runner at most. Empty when another live runner of
// the session holds it; one that was ended holds it no longer.
UniqueOwnedMutex ClaimRunnerRole();

// Start and Stop of all the session's dialogs take turns: each holds this
// while it works, so that two at once leave what the later one asked for.
// Empty when another kept it longer than a Start or Stop can take.
UniqueOwnedMutex WaitForControlTurn();

}  // namespace orvane
