#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace orvane {

// Where the bytes lie in a 24-bit BMP file: BITMAPFILEHEADER and
// BITMAPINFOHEADER, then the pixel rows from the bottom of the picture up,
// each pixel blue, green, red, each row padded with zeros to four bytes.
// Uncompressed, so every colour is exact.
class BmpLayout {
public:
    // Throws std::length_error for a negative size or a file past 4 GiB.
    BmpLayout(int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Offset of pixel (x, y) in the file, y counted from the top.
    std::size_t PixelOffset(int x, int y) const {
        return HeaderSize + static_cast<std::size_t>(height_ - 1 - y) * rowSize_ +
               static_cast<std::size_t>(x) * 3;
    }
    static constexpr std::size_t HeaderSize = 14 + 40;
    // A pixel row's bytes, its padding included.
    std::size_t RowSize() const { return rowSize_; }
    std::size_t FileSize() const { return HeaderSize + rowSize_ * static_cast<std::size_t>(height_); }
    // The file's first bytes, before the pixel rows.
    std::array<std::uint8_t, HeaderSize> Header() const;

private:
    int width_;
    int height_;
    std::size_t rowSize_;
};

}  // namespace orvane
