/*
 * Draws into one array of pixels, row after row. Both drawing calls clip their bounds before they
 * reach At, which checks nothing itself. LineTo starts where MoveTo or the LineTo before it left
 * the pen.
 */
#include "tests/native/oracle/Image.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace orvane {
namespace {

std::size_t PixelCount(int width, int height) {
    // Checked before the casts, which would turn a negative size into a huge count.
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
    // A horizontal or vertical segment is the closed rectangle between its
    // ends; every pixel of it but the end point is covered.
    const int left = std::max(std::min(penX_, x), 0);
    // The + 1 makes the far end exclusive: from (2, 5) to (6, 5) the columns run from 2 to 6, and
    // the test in the loop leaves out 6.
    const int right = std::min(std::max(penX_, x) + 1, Width());
    const int top = std::max(std::min(penY_, y), 0);
    const int bottom = std::min(std::max(penY_, y) + 1, Height());
    for (int py = top; py < bottom; ++py) {
        for (int px = left; px < right; ++px) {
            // Compares with the unclipped end point, so a line cut off at the picture's edge keeps
            // its last visible pixel.
            if (px != x || py != y) At(px, py) = pen_;
        }
    }
    MoveTo(x, y);
}

}  // namespace orvane
