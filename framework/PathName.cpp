#include "framework/PathName.h"

namespace orvane {

FilePath FileNameOf(const FilePath& path) {
    return path.substr(path.find_last_of(PathSeparators) + 1);  // npos + 1: from the start
}

FilePath WithoutExtension(const FilePath& name) { return name.substr(0, name.rfind('.')); }

}  // namespace orvane
