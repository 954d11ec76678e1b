/*
 * Tells the runner from other executables by file name alone.
 */
#include "session/RunnerRole.h"

#include "framework/PathName.h"

namespace orvane {

bool IsRunnerPath(const FilePath& path) { return FileNameOf(path) == RunnerFileName; }

}  // namespace orvane
