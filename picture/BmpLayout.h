#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "grid/Colours.h"

namespace orvane {

// Where the bytes lie in the picture file, a BMP of 4 bits a pixel:
// BITMAPFILEHEADER, BITMAPINFOHEADER, a palette of the four GridColours in
// their order (blue, green, red, 0 each), then the pixel rows from the
// bottom of the picture up. A pixel is its colour's number, two pixels to a
// byte, the left one in the high four bits; each row is padded with zeros
// to four bytes. Uncompressed (BI_RGB), so every colour is exact.
class BmpLayout {
public:
    // Throws std::length_error for a negative size or a file past 4 GiB.
    BmpLayout(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    static constexpr std::size_t HeaderSize = 14 + 40 + 4 * GridColourCount;
    // A pixel row's bytes, its padding included.
    std::size_t RowSize() const { return rowSize_; }
    std::size_t FileSize() const { return HeaderSize + rowSize_ * static_cast<std::size_t>(height_); }
    // Offset in the file of pixel row `y`, counted from the top.
    std::size_t RowOffset(int y) const { return HeaderSize + static_cast<std::size_t>(height_ - 1 - y) * rowSize_; }
    // The file's first bytes, palette included, before the pixel rows.
    std::array<std::uint8_t, HeaderSize> Header() const;

    // A row of the file, RowSize() bytes, from the colour numbers of its
    // pixels, one byte each.
    void PackRow(const std::uint8_t* numbers, std::uint8_t* row) const;

private:
    int width_;
    int height_;
    std::size_t rowSize_;
};

}  // namespace orvane
