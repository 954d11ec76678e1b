#pragma once

#include <cstdint>
#include <optional>

#include "files/FileOps.h"
#include "picture/BmpLayout.h"

namespace orvane {

// The picture file's last-write time tells that the runner finished writing
// it, and which day it shows: the runner sets it only once the file is
// wholly the day grid of that day, and flushed. Another program that writes
// to the file gives it another time (its clock's), and so does the runner
// itself while it rewrites rows in place (UnsealedTime): such a file is
// written whole.
//
// The times are whole seconds, two a day from 1990-01-01 00:00 UTC on: no
// clock of today shows them, and a file system that keeps times to two
// seconds keeps them exactly.
std::int64_t PictureSeal(int livedDays);

// A time that is no picture's seal.
std::int64_t UnsealedTime();

// The lived days that `file` is sealed as the day grid of, when it is that
// grid's file of this size (its size, its header and palette byte for
// byte); nothing otherwise.
std::optional<int> SealedDays(FileInPlace& file, const BmpLayout& bmp);

}  // namespace orvane
