#include "grid/Image.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>

namespace orvane {
namespace {

// Eight pixels of one colour: 24 bytes, which fill a row in a few wide
// stores instead of three single-byte stores per pixel.
constexpr std::size_t PatternPixels = 8;
using Pattern = std::array<std::uint8_t, 3 * PatternPixels>;

Pattern PatternOf(Rgb colour) {
    Pattern pattern;
    for (std::size_t i = 0; i < pattern.size(); i += 3) {
        pattern[i] = colour.b;
        pattern[i + 1] = colour.g;
        pattern[i + 2] = colour.r;
    }
    return pattern;
}

void FillRow(std::uint8_t* row, std::size_t count, const Pattern& pattern) {
    if (count < PatternPixels) {
        std::memcpy(row, pattern.data(), 3 * count);
        return;
    }
    // Whole patterns from the left, then one more ending at the last pixel;
    // where it overlaps the one before, it writes the same bytes again.
    for (std::size_t i = 0; i + PatternPixels < count; i += PatternPixels) {
        std::memcpy(row + 3 * i, pattern.data(), pattern.size());
    }
    std::memcpy(row + 3 * (count - PatternPixels), pattern.data(), pattern.size());
}

}  // namespace

Image::Image(int width, int height) : layout_(width, height), file_(layout_.BlackFile()) {}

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
    const Pattern pattern = PatternOf(colour);
    for (int y = top; y < bottom; ++y) {
        FillRow(At(left, y), static_cast<std::size_t>(right - left), pattern);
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
