#pragma once

#include <cstdint>
#include <vector>

#include "grid/BmpLayout.h"
#include "grid/GridLayout.h"

namespace orvane {

// The pixel rows of the day grid as the picture file holds them. A row is
// drawn by the grid's own rules (DrawDayGridRows) with only the grid rows
// that reach it; a row that lies inside the same grid row as the one asked
// for before it, between that grid row's edges, is that row again.
class PixelRows {
public:
    // `bmp` must outlive this; its size must be positive.
    PixelRows(const BmpLayout& bmp, int livedDays);

    // Pixel row `y`, counted from the top: RowSize() bytes, kept until the
    // next call.
    const std::uint8_t* Row(int y);

    const GridLayout& Layout() const { return layout_; }

private:
    const BmpLayout& bmp_;
    GridLayout layout_;
    int livedDays_;
    std::vector<std::uint8_t> numbers_;  // one byte a pixel
    std::vector<std::uint8_t> row_;      // as in the file
    int insideGridRow_ = -1;             // the grid row the last row lay inside, if any
};

}  // namespace orvane
