#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "grid/Colours.h"

namespace orvane {

// One pixel row of the grid, drawn with the same calls and raster rules as
// the platform's device context but keeping only what falls on that row,
// each pixel as its colour's number in GridColours. Defined here so that
// drawing a cell compiles down to the few stores that reach the row.
class RowSurface {
public:
    // Row `row` of a picture `width` pixels wide, one byte a pixel from `pixels`.
    RowSurface(std::uint8_t* pixels, int width, int row) : pixels_(pixels), width_(width), row_(row) {}

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
        if (top <= row_ && row_ < bottom) FillRun(left, right, GridColourNumber(colour));
    }

    void SetPenColour(Rgb colour) { pen_ = GridColourNumber(colour); }

    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }

    // As in GDI: the start pixel is covered and the end pixel is not,
    // whichever way the line runs.
    void LineTo(int x, int y) {
        assert(x == penX_ || y == penY_);
        if (y == penY_) {
            if (y == row_) FillRun(x >= penX_ ? penX_ : x + 1, x >= penX_ ? x : penX_ + 1, pen_);
        } else {
            const int first = y >= penY_ ? penY_ : y + 1;
            const int last = y >= penY_ ? y : penY_ + 1;
            if (first <= row_ && row_ < last) FillRun(x, x + 1, pen_);
        }
        MoveTo(x, y);
    }

private:
    // Pixels left <= x < right of the row, clipped to the picture.
    void FillRun(int left, int right, std::uint8_t number) {
        left = std::max(left, 0);
        right = std::min(right, width_);
        if (left < right) std::memset(pixels_ + left, number, static_cast<std::size_t>(right - left));
    }

    std::uint8_t* pixels_;
    int width_;
    int row_;
    std::uint8_t pen_ = 0;
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace orvane
