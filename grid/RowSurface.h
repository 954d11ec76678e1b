#pragma once

#include <cstdint>

#include "grid/Colours.h"

namespace orvane {

// One pixel row of a picture, drawn with the same calls and raster rules as
// Image (grid/Image.h) but keeping only what falls on that row. Drawing
// every row of a picture this way gives Image's pixels; drawing only the
// rows that differ, and copying them to the rows equal to them, is what
// makes a large picture cheap.
class RowSurface {
public:
    // Row `row` of a picture `width` pixels wide, whose pixels (blue, green,
    // red) start at `pixels`.
    RowSurface(std::uint8_t* pixels, int width, int row) : pixels_(pixels), width_(width), row_(row) {}

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour);
    void SetPenColour(Rgb colour) { pen_ = colour; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

private:
    // Pixels left <= x < right of the row, clipped to the picture.
    void FillRun(int left, int right, Rgb colour);

    std::uint8_t* pixels_;
    int width_;
    int row_;
    Rgb pen_{};
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace orvane
