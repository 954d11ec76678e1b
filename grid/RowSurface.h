#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "grid/Colours.h"
#include "grid/PixelFill.h"

namespace orvane {

// One pixel row of a picture, drawn with the same calls and raster rules as
// the platform's device context but keeping only what falls on that row.
// Drawing every row of a picture this way gives the whole picture's
// pixels; drawing only the rows that differ, and copying them to the rows
// equal to them, is what makes a large picture cheap. Defined here so that drawing a cell compiles
// down to the few stores that reach the row.
class RowSurface {
public:
    // Row `row` of a picture `width` pixels wide, whose pixels (blue, green,
    // red) start at `pixels`.
    RowSurface(std::uint8_t* pixels, int width, int row) : pixels_(pixels), width_(width), row_(row) {}

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
        if (top <= row_ && row_ < bottom) {
            if (!(colour == brushColour_)) {
                brushColour_ = colour;
                brush_ = PixelFill(colour);
            }
            FillRun(left, right, brush_);
        }
    }

    void SetPenColour(Rgb colour) { pen_ = PixelFill(colour); }

    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }

    // As in GDI: the start pixel is covered and the end pixel is not,
    // whichever way the line runs.
    void LineTo(int x, int y) {
        assert(x == penX_ || y == penY_);
        if (y == penY_) {
            if (y == row_) {
                FillRun(x >= penX_ ? penX_ : x + 1, x >= penX_ ? x : penX_ + 1, pen_);
            }
        } else {
            const int first = y >= penY_ ? penY_ : y + 1;
            const int last = y >= penY_ ? y : penY_ + 1;
            if (first <= row_ && row_ < last) {
                FillRun(x, x + 1, pen_);
            }
        }
        MoveTo(x, y);
    }

private:
    // Pixels left <= x < right of the row, clipped to the picture.
    void FillRun(int left, int right, const PixelFill& fill) {
        left = std::max(left, 0);
        right = std::min(right, width_);
        if (left < right) {
            fill.Fill(pixels_ + 3 * static_cast<std::size_t>(left), static_cast<std::size_t>(right - left));
        }
    }

    std::uint8_t* pixels_;
    int width_;
    int row_;
    // The last fill's colour is kept ready: cells come in long runs of one.
    Rgb brushColour_{};
    PixelFill brush_{Rgb{}};
    PixelFill pen_{Rgb{}};
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace orvane
