#pragma once

#include "grid/BmpLayout.h"
#include "grid/FileContents.h"

namespace orvane {

// The day grid as a 24-bit BMP file (grid/BmpLayout.h): byte for byte the
// file of the whole picture that DrawDayGrid draws with the same arguments,
// written a block of 128 KB at a time and made without drawing most of
// its rows, so that only a few rows are ever in memory.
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
