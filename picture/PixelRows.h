#pragma once

#include <cstdint>
#include <vector>

#include "grid/GridLayout.h"
#include "picture/BmpLayout.h"

namespace orvane {

// The pixel rows of the day grid as the picture file holds them. A row is
// drawn by the grid's own rules (DrawDayGridRows) with only the grid rows
// that reach it. Most rows are alike (every row inside a grid row of lived
// days is one and the same), so a row is drawn once and kept: a picture has
// about ten unlike rows, whatever its size.
class PixelRows {
public:
    // `bmp` must outlive this; its size must be positive.
    PixelRows(const BmpLayout& bmp, int livedDays);

    // Pixel row `y`, counted from the top: RowSize() bytes, kept until the
    // next call.
    const std::uint8_t* Row(int y);

    const GridLayout& Layout() const { return layout_; }

private:
    // What a pixel row's pixels depend on: for each grid row that reaches
    // it, in order, whether the pixel row is that grid row's top edge, its
    // bottom edge or between them, how many cells the grid row has and how
    // many of them are lived.
    using RowKey = std::vector<int>;
    struct KeptRow {
        RowKey key;
        std::vector<std::uint8_t> bytes;  // as the file holds the row
    };

    RowKey KeyOf(const GridRowRange& reach, int y) const;

    const BmpLayout& bmp_;
    GridLayout layout_;
    int livedDays_;
    std::vector<std::uint8_t> numbers_;  // a row being drawn: its pixels' colour numbers, one byte each
    std::vector<KeptRow> kept_;
};

}  // namespace orvane
