#pragma once

#include "files/FileContents.h"
#include "picture/BmpLayout.h"

namespace orvane {

// The day grid as the picture file (picture/BmpLayout.h): byte for byte the
// picture of every grid row drawn at once (grid/DayGrid.h) with the same
// arguments, made a pixel row at a time (picture/PixelRows.h) and written
// through one buffer.
class DayGridFile final : public FileContents {
public:
    // width and height must be positive; throws std::length_error for a size
    // no BMP file can hold.
    DayGridFile(int width, int height, int livedDays);

    bool WriteTo(ByteSink& sink) const override;

private:
    BmpLayout bmp_;
    int livedDays_;
};

}  // namespace orvane
