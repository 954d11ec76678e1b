#pragma once

#include <cstdint>
#include <vector>

#include "grid/GridLayout.h"
#include "picture/BmpLayout.h"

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
    // The row as the file holds it, then its pixels' colour numbers, one
    // byte each.
    std::vector<std::uint8_t> bytes_;
    int insideGridRow_ = -1;             // the grid row the last row lay inside, if any
};

}  // namespace orvane
