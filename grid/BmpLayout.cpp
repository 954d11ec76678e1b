#include "grid/BmpEncoder.h"

#include <cstddef>
#include <stdexcept>

namespace orvane {
namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PixelDataOffset = FileHeaderSize + InfoHeaderSize;
constexpr std::int32_t PixelsPerMetre = 2835;  // 72 dpi

class LittleEndianWriter {
public:
    explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
    void U16(std::uint16_t v) { Bytes(v, 2); }
    void U32(std::uint32_t v) { Bytes(v, 4); }
    void I32(std::int32_t v) { Bytes(static_cast<std::uint32_t>(v), 4); }

private:
    void Bytes(std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) {
            out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    std::vector<std::uint8_t>& out_;
};

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
    const std::size_t pixelBytes = static_cast<std::size_t>(image.Width()) * 3;
    const std::uint64_t rowSize = (std::uint64_t{pixelBytes} + 3) / 4 * 4;
    const std::uint64_t imageSize = rowSize * static_cast<std::uint64_t>(image.Height());
    const std::uint64_t fileSize = PixelDataOffset + imageSize;
    if (fileSize > UINT32_MAX) {
        throw std::length_error("image too large for a BMP file");
    }

    std::vector<std::uint8_t> file;
    file.reserve(static_cast<std::size_t>(fileSize));
    LittleEndianWriter header(file);
    header.U16(0x4D42);  // "BM"
    header.U32(static_cast<std::uint32_t>(fileSize));
    header.U16(0);
    header.U16(0);
    header.U32(PixelDataOffset);
    header.U32(InfoHeaderSize);
    header.I32(image.Width());
    header.I32(image.Height());  // positive: rows run bottom-up
    header.U16(1);               // planes
    header.U16(24);              // bits per pixel
    header.U32(0);               // BI_RGB
    header.U32(static_cast<std::uint32_t>(imageSize));
    header.I32(PixelsPerMetre);
    header.I32(PixelsPerMetre);
    header.U32(0);  // colours used
    header.U32(0);  // important colours

    const std::size_t padding = static_cast<std::size_t>(rowSize) - pixelBytes;
    for (int y = image.Height() - 1; y >= 0; --y) {
        const std::uint8_t* row = image.BgrRow(y);
        file.insert(file.end(), row, row + pixelBytes);
        file.insert(file.end(), padding, 0);
    }
    return file;
}

}  // namespace orvane
