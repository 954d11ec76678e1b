/*
 * Reduces rectangles and straight lines to the run of pixels they leave on one row. Calls that
 * miss the row draw nothing, yet a line still moves the pen.
 */
#include "grid/RowSurface.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace orvane {

void RowSurface::FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
    if (top <= row_ && row_ < bottom) FillRun(left, right, GridColourNumber(colour));
}

void RowSurface::LineTo(int x, int y) {
    assert(x == penX_ || y == penY_);
    if (y == penY_) {
        // Going left from 5 to 2 gives the run 3 up to 6, so pixels 3, 4 and 5.
        if (y == row_) FillRun(x >= penX_ ? penX_ : x + 1, x >= penX_ ? x : penX_ + 1, pen_);
    } else {
        const int first = y >= penY_ ? penY_ : y + 1;
        const int last = y >= penY_ ? y : penY_ + 1;
        if (first <= row_ && row_ < last) FillRun(x, x + 1, pen_);
    }
    MoveTo(x, y);
}

void RowSurface::FillRun(int left, int right, std::uint8_t number) {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (left < right) std::memset(pixels_ + left, number, static_cast<std::size_t>(right - left));
}

}  // namespace orvane
