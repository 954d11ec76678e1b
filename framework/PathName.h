#pragma once

#include "framework/FilePath.h"

namespace orvane {

// The file name in `path`: what follows its last separator, all of it where
// it has none.
FilePath FileNameOf(const FilePath& path);

// `name` without its extension: what comes before its last dot, all of it
// where it has none. ".profile" has no stem.
FilePath WithoutExtension(const FilePath& name);

}  // namespace orvane
