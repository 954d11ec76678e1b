/*
 * Works out the sizes of a 4-bit BMP and packs its bytes. The constructor fixes the row size and
 * refuses a file whose length would not fit in 32 bits, so Header can narrow FileSize without
 * loss. Header writes its fields in file order through a moving cursor.
 */
#include "picture/BmpLayout.h"

#include <cstring>
#include <stdexcept>

namespace orvane {
namespace {

constexpr std::int32_t PixelsPerMetre = 2835;  // 72 dpi
constexpr std::uint16_t BitsPerPixel = 4;

// The cursor has no end check: the writes in Header must add up to exactly HeaderSize.
class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::uint8_t* out) : out_(out) {}
    void U8(std::uint8_t v) { *out_++ = v; }
    void U16(std::uint16_t v) { Bytes(v, 2); }
    void U32(std::uint32_t v) { Bytes(v, 4); }
    void I32(std::int32_t v) { Bytes(static_cast<std::uint32_t>(v), 4); }

private:
    void Bytes(std::uint32_t v, int count) {
        // Lowest byte first: 0x4D42 goes out as 42 4D, the letters B and M.
        for (int i = 0; i < count; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    std::uint8_t* out_;
};

// Whole 32-bit words of pixels.
std::uint64_t PaddedRowSize(int width) { return (std::uint64_t{BitsPerPixel} * static_cast<std::uint64_t>(width) + 31) / 32 * 4; }

}  // namespace

BmpLayout::BmpLayout(int width, int height) : width_(width), height_(height), rowSize_(0) {
    // The sign tests come first, since a negative size cast to unsigned would be huge. The product
    // is taken in 64 bits, where no pair of int sizes overflows it.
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
    header.U16(BitsPerPixel);
    header.U32(0);  // BI_RGB
    header.U32(static_cast<std::uint32_t>(FileSize() - HeaderSize));
    header.I32(PixelsPerMetre);
    header.I32(PixelsPerMetre);
    header.U32(GridColourCount);  // colours used: the palette's entries
    header.U32(0);                // all of them important
    for (const Rgb colour : GridColours) {
        header.U8(colour.b);
        header.U8(colour.g);
        header.U8(colour.r);
        header.U8(0);
    }
    return bytes;
}

void BmpLayout::PackRow(const std::uint8_t* numbers, std::uint8_t* row) const {
    std::memset(row, 0, rowSize_);
    // Stops before an unpaired last pixel. Width 5: the loop fills bytes 0 and 1, pixel 4 goes to
    // the high half of byte 2, and byte 3 stays zero as padding. Numbers must be below 16, or the
    // right one spills into its neighbour's bits.
    for (int x = 0; x + 1 < width_; x += 2) {
        row[x / 2] = static_cast<std::uint8_t>(numbers[x] << 4 | numbers[x + 1]);
    }
    if (width_ % 2 != 0) row[width_ / 2] = static_cast<std::uint8_t>(numbers[width_ - 1] << 4);
}

}  // namespace orvane
