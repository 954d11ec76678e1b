#pragma once

#include <cstdint>
#include <vector>

#include "grid/BmpLayout.h"
#include "grid/Colours.h"

namespace orvane {

// The tests' reference renderer: a whole picture in memory, drawn call by
// call the plain way, against which the product's row-at-a-time file is
// compared. It follows the platform's raster rules, so that it is pixel for
// pixel what GDI would draw with the same calls:
// - FillSolidRect covers left <= x < right, top <= y < bottom, clipped;
// - LineTo draws with a one-pixel pen from the current position up to, not
//   including, the end point, then moves there; pixels outside are clipped.
// Only horizontal and vertical lines are drawn (the grid needs no others).
// The pixels are kept as the bytes of a 24-bit BMP file (grid/BmpLayout.h),
// so drawing writes the file itself and saving it needs no conversion.
class Image {
public:
    // Every pixel black. Throws std::length_error for a negative size or one
    // too large for a BMP file.
    Image(int width, int height);

    int Width() const { return layout_.Width(); }
    int Height() const { return layout_.Height(); }
    Rgb Pixel(int x, int y) const;
    // The whole BMP file of the picture as drawn so far.
    const std::vector<std::uint8_t>& FileBytes() const { return file_; }

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour);
    void SetPenColour(Rgb colour) { pen_ = colour; }
    void MoveTo(int x, int y);
    void LineTo(int x, int y);

private:
    // Pixel (x, y) as blue, green, red; the rest of row y follows it.
    std::uint8_t* At(int x, int y) { return file_.data() + layout_.PixelOffset(x, y); }

    BmpLayout layout_;
    std::vector<std::uint8_t> file_;
    Rgb pen_{};
    int penX_ = 0;
    int penY_ = 0;
};

}  // namespace orvane
