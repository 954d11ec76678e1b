#pragma once

#include <optional>

#include "picture/BmpLayout.h"
#include "picture/FileOps.h"
#include "picture/PictureWrite.h"

namespace orvane {

// Makes the picture file show `livedDays` in place when it can, and tells
// what that took; nothing when the file is to be written whole instead.
//
// It reads the few bytes that tell which lived days the file shows: nothing
// unless it is the day grid's file of this size (its size, its header and
// palette byte for byte) with cells large enough to tell, lived cells
// followed by remaining ones. Each cell tells by one pixel, the middle of
// its first pixel row inside its outline; about fifteen cells are read.
//
// When the file shows `livedDays` already, it writes nothing. When it shows
// fewer, in at most half of the grid's rows, it rewrites the pixel rows
// inside the outlines of the grid rows that hold the newly lived cells, and
// flushes them to the disk. The grid rows go in reading order, each from its
// last row inside the outlines up to its first, where its cells tell: a
// kill at any moment leaves a file that shows the count of the cells whose
// rows are all written, or one whose first remaining cell shows a rewrite
// cut short in its last row, which then shows no count. Nothing either when
// the file shows more days than `livedDays`, or a write fails.
std::optional<PictureWrite> UpdateInPlace(FileInPlace& file, const BmpLayout& bmp, int livedDays);

}  // namespace orvane
