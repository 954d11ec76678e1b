#include "session/RunnerRole.h"

namespace orvane {

bool IsRunnerPath(const FilePath& path) {
    const std::size_t nameStart = path.find_last_of(PathSeparators) + 1;  // 0 without a folder
    return path.compare(nameStart, FilePath::npos, RunnerFileName) == 0;
}

}  // namespace orvane
