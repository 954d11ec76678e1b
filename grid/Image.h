#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grid/Colours.h"

namespace orvane {

// An in-memory picture drawn with the platform's raster rules, so that it is
// pixel for pixel what GDI would draw with the same calls:
// - FillSolidRect covers left <= x < right, top <= y < bottom, clipped;
// - LineTo draws with a one-pixel pen from the current position up to, not
//   including, the end point, then moves there; pixels outside are clipped.
// Only horizontal and vertical lines are drawn (the grid needs no others).
class Image {
public:
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb Pixel(int x, int y) const;
    // Row y, left to right, as blue, green, red bytes (3 x Width() of them):
    // the order of a 24-bit BMP, so that encoding copies whole rows.
    const std::uint8_t* BgrRow(int y) const { return bgr_.data() + RowOffset(y); }

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour);
    void SetPenColour(Rgb colour) { pen_ = colour; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

private:
    std::size_t RowOffset(int y) const { return static_cast<std::size_t>(y) * width_ * 3; }
    std::uint8_t* At(int x, int y) { return bgr_.data() + RowOffset(y) + static_cast<std::size_t>(x) * 3; }

    int width_;
    int height_;
    std::vector<std::uint8_t> bgr_;  // rows top to bottom
    Rgb pen_{};
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace orvane
