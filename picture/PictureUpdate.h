#pragma once

#include <optional>

#include "files/FileOps.h"
#include "picture/BmpLayout.h"
#include "picture/PictureFile.h"

namespace orvane {

// Makes the picture file show `livedDays` in place when it can, and tells
// what that took; nothing when the file is to be written whole instead.
//
// It trusts the file only as far as its seal (picture/PictureSeal.h) goes:
// nothing unless it is sealed as the day grid of this size. When it shows
// `livedDays` already, it writes nothing. When it shows fewer, in at most
// half of the grid's rows, it takes the seal off and flushes, rewrites the
// pixel rows inside the outlines of the grid rows that hold the newly lived
// cells and flushes, and then seals the file for `livedDays` and flushes:
// a kill, a torn write or a power loss anywhere leaves a file sealed for
// the days its rows show, or one that is not sealed. Nothing either when
// the file shows more days than `livedDays`, its cells have no pixels
// inside their outlines, or a write fails.
std::optional<PictureWrite> UpdateInPlace(FileInPlace& file, const BmpLayout& bmp, int livedDays);

// Writes the day grid with `livedDays` lived over the whole file, in place,
// when the file has the grid's size: under the seal as UpdateInPlace
// writes, so that it needs no second file and no room on the volume, and a
// cut anywhere leaves a file sealed for the days its rows show or one that
// is not sealed. False when the size differs or a write fails.
bool RewriteInPlace(FileInPlace& file, const BmpLayout& bmp, int livedDays);

}  // namespace orvane
