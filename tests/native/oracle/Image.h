#pragma once

#include <vector>

#include "grid/Colours.h"

namespace orvane {

// The tests' reference renderer: a whole picture in memory, drawn call by
// call the plain way, against which the product's row-at-a-time file is
// compared. It states the platform's raster rules as which pixels a call
// covers, apart from how the product draws a row, so that it is pixel for
// pixel what GDI would draw with the same calls:
// - FillSolidRect covers left <= x < right, top <= y < bottom;
// - LineTo covers the pixels of the segment from the current position to
//   the end point, both ends included, but for the end point itself, then
//   moves there.
// Pixels outside the picture are clipped. Only horizontal and vertical lines
// are drawn (the grid needs no others).
class Image {
public:
    // Every pixel black. Throws std::length_error for a negative size.
    Image(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgb Pixel(int x, int y) const;

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour);
    void SetPenColour(Rgb colour) { pen_ = colour; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

private:
    Rgb& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)]; }

    int width_;
    int height_;
    std::vector<Rgb> pixels_;  // rows top to bottom
    Rgb pen_{};
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace orvane
