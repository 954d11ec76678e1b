#pragma once

#include <vector>

#include "framework/FilePath.h"

namespace orvane {

// A screen's, a monitor's or a picture's size in device pixels.
struct PictureSize {
    int width = 0;
    int height = 0;

    friend bool operator==(PictureSize a, PictureSize b) { return a.width == b.width && a.height == b.height; }
    friend bool operator!=(PictureSize a, PictureSize b) { return !(a == b); }
};

// Where monitors have sizes of their own, the picture of `size` beside
// `picture` (the primary screen's, "Orvane.bmp"): its name with the size
// after a dash, "Orvane-1280x1024.bmp".
FilePath SizedPicturePath(const FilePath& picture, PictureSize size);

// The sizes among `monitors` that are not `primary`'s, each once, in the
// order the monitors come: monitors of one size share one picture, and
// those of the primary's size share `picture` itself.
std::vector<PictureSize> OtherSizes(const std::vector<PictureSize>& monitors, PictureSize primary);

// Of `names` (files beside `picture`), the sized pictures and their
// staging files (SizedPicturePath, StagingPath) of sizes not in `kept`:
// those no monitor has any more. Other names are no one's but their own.
std::vector<FilePath> StaleSizedFiles(const FilePath& picture, const std::vector<FilePath>& names,
                                      const std::vector<PictureSize>& kept);

// The first part of every sized picture's name beside `picture`: its stem
// and the dash.
FilePath SizedPicturePrefix(const FilePath& picture);

}  // namespace orvane
