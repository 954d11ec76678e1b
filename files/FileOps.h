#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "files/FileContents.h"
#include "files/FileIdentity.h"
#include "framework/FilePath.h"

namespace orvane {

// The few file operations the picture file needs, one implementation per
// platform (FileOps_posix.cpp, FileOps_win.cpp).

// Last-write times given and read here are whole seconds since 1970-01-01
// 00:00 UTC.

// Creates the file at `path`, or empties the one there, writes `contents` to
// it, sets its last-write time to `lastWrite` and flushes it all to the
// disk. False on any failure, which may leave the file partly written; an
// exception from `contents` passes through, the file closed.
bool WriteWholeFile(const FilePath& path, const FileContents& contents, std::int64_t lastWrite);

// Renames `from` to `to`, replacing a file at `to`.
bool RenameReplacing(const FilePath& from, const FilePath& to);

// Removes the file at `path`, if there is one; a directory stays.
void RemoveFile(const FilePath& path);

// The names of the regular files in the folder `folder` (a path ending in
// a separator) whose names begin with `prefix`, in no order; none when it
// cannot be read.
std::vector<FilePath> FileNamesStartingWith(const FilePath& folder, const FilePath& prefix);

// A regular file opened to be read and written in place, closed when it goes.
class FileInPlace {
public:
    explicit FileInPlace(std::uint64_t size) : size_(size) {}
    virtual ~FileInPlace() = default;
    FileInPlace(const FileInPlace&) = delete;
    FileInPlace& operator=(const FileInPlace&) = delete;

    // Its size when it was opened.
    std::uint64_t Size() const { return size_; }
    // False unless all `size` bytes from `offset` on were read.
    virtual bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) = 0;
    // False unless all `size` bytes were written from `offset` on.
    virtual bool WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) = 0;
    // Its last-write time; nothing when it is not a whole second.
    virtual std::optional<std::int64_t> LastWriteTime() = 0;
    // Sets its last-write time; the writes made before do not change it later.
    virtual bool SetLastWriteTime(std::int64_t lastWrite) = 0;
    // Flushes what was written, and the last-write time, to the disk.
    virtual bool Flush() = 0;

private:
    std::uint64_t size_;
};

// Opens the regular file at `path` to be read and written in place, others
// free to read it meanwhile; nothing when there is none or it cannot be
// opened so.
std::unique_ptr<FileInPlace> OpenInPlace(const FilePath& path);

// The identity of the regular file at `path`; nothing when there is none,
// as when the name is a directory's.
std::optional<FileIdentity> IdentifyRegularFile(const FilePath& path);

// The identity of a regular file of `size` bytes last written at
// `lastWrite`, as IdentifyRegularFile gives it.
FileIdentity IdentityWith(std::uint64_t size, std::int64_t lastWrite);

// What stood in the way of a file call that failed, as far as the user can
// do something about it.
enum class FileFault {
    Other,
    NoRoom,    // the volume is full
    InTheWay,  // a folder, a read-only file, or a file another program holds open
    NoRight,   // the user may not write there
};

// Why the last file call of this thread failed, told right after it: the
// platform's error of that call, with a look at `path` (the name the call
// was given; a rename's target), since a folder or a read-only file there
// gives the same error as a missing right.
FileFault LastFileFault(const FilePath& path);

// The bytes that the user may still write on the volume of the file at
// `path` (which need not exist); nothing when the system cannot tell. A
// question about the volume: it reads no file.
std::optional<std::uint64_t> FreeSpaceFor(const FilePath& path);

}  // namespace orvane
