#include "tests/native/oracle/Image.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace orvane {
namespace {

std::size_t PixelCount(int width, int height) {
    if (width < 0 || height < 0) throw std::length_error("no picture of a negative size");
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

Image::Image(int width, int height) : width_(width), height_(height), pixels_(PixelCount(width, height)) {}

Rgb Image::Pixel(int x, int y) const {
    assert(x >= 0 && x < Width() && y >= 0 && y < Height());
    return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

void Image::FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, Width());
    bottom = std::min(bottom, Height());
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) At(x, y) = colour;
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
    } else {
        const int first = y >= penY_ ? penY_ : y + 1;
        const int last = y >= penY_ ? y : penY_ + 1;
        FillSolidRect(x, first, x + 1, last, pen_);
    }
    MoveTo(x, y);
}

}  // namespace orvane
