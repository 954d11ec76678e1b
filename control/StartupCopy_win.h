#pragma once

namespace orvane {

// Copies the running executable into the current user's Startup folder as
// "vornrun.exe", replacing an older copy, and starts the copy; the shell
// starts it again at every logon. False when the folder cannot be found,
// the copy fails (the old copy is in use by a running runner, or stays
// locked longer than two seconds) or the copy does not start.
bool InstallAndLaunchRunner();

// Deletes the Startup copy. True when no copy is left, also when there was
// none; false when it cannot be deleted (locked for longer than two seconds,
// say) or the folder is not known.
bool RemoveRunnerCopy();

}  // namespace orvane
