/*
 * Fixes the row size in the constructor and derives the file size and the header from it. Sizes
 * whose file would not fit the header's 32-bit fields are refused there, so the casts in Header
 * lose nothing.
 */
#include "grid/BmpLayout.h"

#include <stdexcept>

namespace orvane {
namespace {

constexpr std::int32_t PixelsPerMetre = 2835;  // 72 dpi

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::uint8_t* out) : out_(out) {}
    void U16(std::uint16_t v) { Bytes(v, 2); }
    void U32(std::uint32_t v) { Bytes(v, 4); }
    void I32(std::int32_t v) { Bytes(static_cast<std::uint32_t>(v), 4); }

private:
    // Lowest byte first: 0x4D42 goes out as 42 4D. There is no bounds check, so the fields written
    // in Header must add up to exactly HeaderSize.
    void Bytes(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) {
            *out_++ = static_cast<std::uint8_t>(v >> (8 * i));
        }
    }
    std::uint8_t* out_;
};

// Rounds up to a multiple of four: width 5 has 15 bytes, (15 + 3) / 4 * 4 = 16. Done in 64 bits,
// as three times a large width overflows an int.
std::uint64_t PaddedRowSize(int width) { return (std::uint64_t{3} * static_cast<std::uint64_t>(width) + 3) / 4 * 4; }

}  // namespace

BmpLayout::BmpLayout(int width, int height) : width_(width), height_(height), rowSize_(0) {
    // Even the largest int width and height give a product below 2^64, so the comparison sees the
    // true size.
    if (width < 0 || height < 0 ||
        HeaderSize + PaddedRowSize(width) * static_cast<std::uint64_t>(height) > UINT32_MAX) {
        throw std::length_error("no BMP file of this size");
    }
    rowSize_ = static_cast<std::size_t>(PaddedRowSize(width));
}

std::array<std::uint8_t, BmpLayout::HeaderSize> BmpLayout::Header() const {
    std::array<std::uint8_t, HeaderSize> bytes{};
    LittleEndianWriter header(bytes.data());
    header.U16(0x4D42);  // "BM"
    header.U32(static_cast<std::uint32_t>(FileSize()));
    header.U16(0);
    header.U16(0);
    header.U32(HeaderSize);  // where the pixels start
    header.U32(40);          // BITMAPINFOHEADER's size
    header.I32(width_);
    header.I32(height_);  // positive: rows run bottom-up
    header.U16(1);        // planes
    header.U16(24);       // bits per pixel
    header.U32(0);        // BI_RGB
    header.U32(static_cast<std::uint32_t>(FileSize() - HeaderSize));
    header.I32(PixelsPerMetre);
    header.I32(PixelsPerMetre);
    header.U32(0);  // colours used
    header.U32(0);  // important colours
    return bytes;
}

}  // namespace orvane
