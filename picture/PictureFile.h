#pragma once

#include <cstdint>

#include "files/FileContents.h"
#include "files/FileOps.h"
#include "framework/FilePath.h"

namespace orvane {

// Where a new picture is written before it replaces `target`: beside it,
// the same name with the extension ".new" instead of its own.
FilePath StagingPath(const FilePath& target);

// Makes the file at `target` hold `contents`, last written at `lastWrite`
// (seconds since 1970, UTC): they are written whole to the staging file and
// flushed to the disk, which then replaces the target, so that a reader
// never sees half a picture and a failed write leaves the previous file
// whole. The staging file is removed when its write fails, an exception
// from `contents` included (which then passes on); written whole, it stays
// when only the replace failed.
bool ReplaceFileContents(const FilePath& target, const FileContents& contents, std::int64_t lastWrite);

// What making the picture file current took.
enum class PictureWrite {
    None,    // it was current: nothing written
    Rows,    // the rows of newly lived days rewritten in place
    Whole,   // written whole: through the staging file, or in place where none could replace it
    Failed,  // it could not be made current; the previous file stays whole
};

// What making the picture file current took, and what stood in the way
// where it failed.
struct PictureMade {
    PictureWrite write;
    FileFault fault = FileFault::Other;  // of a Failed write only
};

// The room that a whole write leaves free on the volume beside the staging
// file, for the file system's own needs and the other programs': a write
// that would leave less is not tried.
inline constexpr std::uint64_t RoomLeftFree = 1 << 20;

// Makes the file at `target` the day grid of width x height pixels with
// `livedDays` lived: it writes nothing when the file shows them already,
// rewrites in place only the rows of the newly lived cells when it is that
// grid with a few days fewer (picture/PictureUpdate.h), and otherwise writes
// it whole (ReplaceFileContents), sealed (picture/PictureSeal.h), unless the
// volume lacks the room for it (FreeSpaceFor, RoomLeftFree). Where no staging
// file can replace it and the file keeps its size, it rewrites the file
// whole in place, under the seal (RewriteInPlace). It trusts
// the file's seal, its size and its header, and reads no more of it: a file
// damaged with its time put back passes, until CheckPictureWhole reads it. When the staging file, from a replace that
// failed, is that grid already, sealed and byte for byte (it is read
// whole), only the replace is tried again. width and height must be
// positive; throws std::length_error for a size no BMP file can hold.
PictureMade MakePictureCurrent(const FilePath& target, int width, int height, int livedDays);

// Reads the file at `target` whole and compares it, byte for byte, with
// the day grid of width x height pixels with `livedDays` lived, sealed for
// them (picture/PictureCheck.h): None when it is that, otherwise it is
// written whole as MakePictureCurrent writes it (Whole, or Failed). The
// same sizes as MakePictureCurrent.
PictureMade CheckPictureWhole(const FilePath& target, int width, int height, int livedDays);

// Removes a staging file that an interrupted write left beside `target`.
void RemoveStagingFile(const FilePath& target);

}  // namespace orvane
