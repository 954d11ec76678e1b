#pragma once

#include "grid/FileContents.h"
#include "grid/FilePath.h"

namespace orvane {

// Where a new picture is written before it replaces `target`: beside it,
// the same name with the extension ".new" instead of its own.
FilePath StagingPath(const FilePath& target);

// Makes the file at `target` hold `contents`: they are written whole to the
// staging file and flushed to the disk, which then replaces the target, so
// that a reader never sees half a picture and a failed write leaves the
// previous file whole. The staging file is removed when anything fails,
// an exception from `contents` included (which then passes on).
bool ReplaceFileContents(const FilePath& target, const FileContents& contents);

// Removes a staging file that an interrupted write left beside `target`.
void RemoveStagingFile(const FilePath& target);

}  // namespace orvane
