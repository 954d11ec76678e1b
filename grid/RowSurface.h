#pragma once

#include <cstdint>

#include "grid/Colours.h"

namespace orvane {

// One pixel row of the grid, drawn with the same calls and raster rules as
// the platform's device context but keeping only what falls on that row,
// each pixel as its colour's number in GridColours.
class RowSurface {
public:
    // Row `row` of a picture `width` pixels wide, one byte a pixel from `pixels`.
    RowSurface(std::uint8_t* pixels, int width, int row) : pixels_(pixels), width_(width), row_(row) {}

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour);
    void SetPenColour(Rgb colour) { pen_ = GridColourNumber(colour); }
    void MoveTo(int x, int y) {
        penX_ = x;
        penY_ = y;
    }
    // As in GDI: the start pixel is covered and the end pixel is not,
    // whichever way the line runs.
    void LineTo(int x, int y);

private:
    // Pixels left <= x < right of the row, clipped to the picture.
    void FillRun(int left, int right, std::uint8_t number);

    std::uint8_t* pixels_;
    int width_;
    int row_;
    std::uint8_t pen_ = 0;
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace orvane
