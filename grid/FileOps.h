#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "grid/FileContents.h"
#include "grid/FileIdentity.h"
#include "grid/FilePath.h"

namespace orvane {

// The few file operations the picture file needs, one implementation per
// platform (FileOps_posix.cpp, FileOps_win.cpp).

// Creates the file at `path`, or empties the one there, writes `contents` to
// it and flushes them to the disk. False on any failure, which may leave the
// file partly written; an exception from `contents` passes through, the
// file closed.
bool WriteWholeFile(const FilePath& path, const FileContents& contents);

// Renames `from` to `to`, replacing a file at `to`.
bool RenameReplacing(const FilePath& from, const FilePath& to);

// Removes the file at `path`, if there is one; a directory stays.
void RemoveFile(const FilePath& path);

// The identity of the regular file at `path`; nothing when there is none,
// as when the name is a directory's.
std::optional<FileIdentity> IdentifyRegularFile(const FilePath& path);

}  // namespace orvane
