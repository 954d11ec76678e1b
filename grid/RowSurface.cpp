#include "grid/RowSurface.h"

#include <algorithm>
#include <cassert>
#include <cstddef>

#include "grid/PixelFill.h"

namespace orvane {

void RowSurface::FillRun(int left, int right, Rgb colour) {
    left = std::max(left, 0);
    right = std::min(right, width_);
    if (left < right) {
        PixelFill(colour).Fill(pixels_ + 3 * static_cast<std::size_t>(left), static_cast<std::size_t>(right - left));
    }
}

void RowSurface::FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
    if (top <= row_ && row_ < bottom) {
        FillRun(left, right, colour);
    }
}

void RowSurface::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void RowSurface::LineTo(int x, int y) {
    assert(x == penX_ || y == penY_);
    // As in Image: the start pixel is covered and the end pixel is not,
    // whichever way the line runs.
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

}  // namespace orvane
