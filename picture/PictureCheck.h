#pragma once

#include "files/FileOps.h"
#include "picture/BmpLayout.h"

namespace orvane {

// Whether `file` is, byte for byte, the day grid of this size with
// `livedDays` lived (picture/DayGridFile.h), and sealed for them
// (picture/PictureSeal.h). It reads the file whole, a block at a time, as
// the grid's bytes are made: what the seal alone cannot tell, since any
// program can set a file's time, and damage on the disk moves none.
bool HoldsDayGrid(FileInPlace& file, const BmpLayout& bmp, int livedDays);

}  // namespace orvane
