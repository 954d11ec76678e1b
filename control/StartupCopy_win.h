#pragma once

#include <string>

namespace orvane {

// The current user's Startup folder, looked up at each call; empty when it
// is not known.
std::wstring StartupFolder();

// How installing the Startup copy went.
enum class CopyInstall {
    Installed,
    ZoneMarkKept,  // installed, but the mark of the zone it was downloaded from could not be removed
    Failed,
};

// Copies the running executable into the current user's Startup folder as
// "vornrun.exe", replacing an older copy, without the mark of the zone it
// was downloaded from; the shell starts it at every logon. Failed when the
// folder cannot be found or the copy fails: the old copy is in use by a
// running runner, is held open by another program, or stays locked longer
// than two seconds. An old copy that cannot be opened for writing stays as
// it was.
CopyInstall InstallRunnerCopy();

// Whether another program holds the Startup copy open without letting
// others read it, for longer than two seconds: then it can be neither
// replaced nor started. A runner running from it does not count (a
// running program's file can be read), nor a missing copy.
bool RunnerCopyIsHeldUnshared();

// Whether the user has turned the Startup copy off (in Task Manager): the
// shell then starts it at no logon, whatever file is put there. The choice
// is the user's, and stays as it is.
bool RunnerCopyIsTurnedOff();

// Deletes the Startup copy. True when no copy is left, also when there was
// none; false when it cannot be deleted (locked for longer than two seconds,
// say) or the folder is not known.
bool RemoveRunnerCopy();

}  // namespace orvane
