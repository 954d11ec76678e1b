#pragma once

#include "framework/Unique_win.h"

namespace orvane {

// Named mutexes of the user's logon session ("Local\" names): processes of
// other sessions have mutexes of their own under the same names.

// The runner's claim to its role, held for the runner's whole life, so that
// a session has one runner at most. Empty when another live runner of the
// session holds it; one that was ended holds it no longer.
UniqueOwnedMutex ClaimRunnerRole();

}  // namespace orvane
