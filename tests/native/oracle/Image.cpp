#include "tests/native/oracle/Image.h"

#include <algorithm>
#include <cassert>

#include "grid/PixelFill.h"

namespace orvane {

Image::Image(int width, int height) : layout_(width, height), file_(layout_.FileSize()) {
    const auto header = layout_.Header();
    std::copy(header.begin(), header.end(), file_.begin());
}

Rgb Image::Pixel(int x, int y) const {
    assert(x >= 0 && x < Width() && y >= 0 && y < Height());
    const std::uint8_t* pixel = file_.data() + layout_.PixelOffset(x, y);
    return Rgb{pixel[2], pixel[1], pixel[0]};
}

void Image::FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, Width());
    bottom = std::min(bottom, Height());
    if (right <= left || bottom <= top) {
        return;
    }
    const PixelFill fill(colour);
    for (int y = top; y < bottom; ++y) {
        fill.Fill(At(left, y), static_cast<std::size_t>(right - left));
    }
}

void Image::MoveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Image::LineTo(int x, int y) {
    assert(x == penX_ || y == penY_);
    // The pixels covered, as a half-open range along the line: the start is
    // included and the end is not, whichever way the line runs.
    if (y == penY_) {
        const int first = x >= penX_ ? penX_ : x + 1;
        const int last = x >= penX_ ? x : penX_ + 1;
        FillSolidRect(first, y, last, y + 1, pen_);
    } else if (x >= 0 && x < Width()) {
        const int first = std::max(y >= penY_ ? penY_ : y + 1, 0);
        const int last = std::min(y >= penY_ ? y : penY_ + 1, Height());
        const Rgb colour = pen_;
        for (int row = first; row < last; ++row) {
            std::uint8_t* pixel = At(x, row);
            pixel[0] = colour.b;
            pixel[1] = colour.g;
            pixel[2] = colour.r;
        }
    }
    MoveTo(x, y);
}

}  // namespace orvane
