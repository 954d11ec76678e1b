/*
 * Decodes a BMP held in memory into rows of colours, giving up at the first header field, palette
 * index or padding that is not as expected. DecodePicture checks the headers before the pixels,
 * because the sizes agreed there keep the later reads by plain index inside the file. A failure is
 * told as text in error while the picture stays filled as far as decoding got, so error has to be
 * looked at before Pixel is used.
 */
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "grid/Colours.h"

namespace orvane {

// The pixels of an uncompressed BMP file of 4 bits a pixel, read from the
// file's own fields as any BMP reader would, with no help from the
// product's code: the tests' check of the file the product writes.
struct DecodedPicture {
    std::string error;  // empty when the file decoded
    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;  // rows top to bottom

    Rgb Pixel(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
    }
};

// Little-endian, as BMP fields are; at() throws when a field runs past the end.
inline std::uint32_t ReadU16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b.at(at) | static_cast<std::uint32_t>(b.at(at + 1)) << 8;
}
inline std::uint32_t ReadU32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return ReadU16(b, at) | ReadU16(b, at + 2) << 16;
}

inline DecodedPicture DecodePicture(const std::vector<std::uint8_t>& file) {
    DecodedPicture picture;
    const auto fail = [&picture](const std::string& why) {
        picture.error = why;
        return picture;
    };
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return fail("no BMP header");
    if (ReadU32(file, 2) != file.size()) return fail("bfSize is not the file's size");
    const std::uint32_t pixelsAt = ReadU32(file, 10);
    if (ReadU32(file, 14) != 40) return fail("not a BITMAPINFOHEADER");
    picture.width = static_cast<std::int32_t>(ReadU32(file, 18));
    const std::int32_t height = static_cast<std::int32_t>(ReadU32(file, 22));
    if (height <= 0 || picture.width <= 0) return fail("not a bottom-up picture");
    picture.height = height;
    if (ReadU16(file, 26) != 1 || ReadU16(file, 28) != 4) return fail("not 4 bits a pixel");
    if (ReadU32(file, 30) != 0) return fail("compressed");
    // Zero stands for the full 16 colours of this depth, whose palette ends at 54 + 4 * 16 = 118.
    const std::uint32_t colours = ReadU32(file, 46) == 0 ? 16 : ReadU32(file, 46);
    if (colours > 16 || 54 + 4 * colours > pixelsAt) return fail("palette overlaps the pixels");
    // Rows are padded to a multiple of 4 bytes: 1366 pixels need 683 bytes and take 684.
    const std::size_t rowSize = (static_cast<std::size_t>(picture.width) * 4 + 31) / 32 * 4;
    if (pixelsAt + rowSize * picture.height != file.size()) return fail("pixels do not fill the file");
    if (ReadU32(file, 34) != rowSize * picture.height) return fail("biSizeImage");
    for (int y = 0; y < picture.height; ++y) {
        // The bottom row is stored first, so y = 0 reads the last row in the file.
        const std::size_t row = pixelsAt + static_cast<std::size_t>(picture.height - 1 - y) * rowSize;
        for (int x = 0; x < picture.width; ++x) {
            const std::uint8_t pair = file[row + static_cast<std::size_t>(x) / 2];
            // The high half of a byte is the left pixel of its pair.
            const unsigned index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
            if (index >= colours) return fail("a pixel outside the palette");
            const std::size_t entry = 54 + 4 * index;
            // A palette entry is stored as blue, green, red.
            picture.pixels.push_back(Rgb{file[entry + 2], file[entry + 1], file[entry]});
        }
        if (picture.width % 2 != 0 && (file[row + static_cast<std::size_t>(picture.width) / 2] & 0x0F) != 0)
            return fail("padding of row " + std::to_string(y));
        for (std::size_t pad = (static_cast<std::size_t>(picture.width) + 1) / 2; pad < rowSize; ++pad)
            if (file[row + pad] != 0) return fail("padding of row " + std::to_string(y));
    }
    return picture;
}

}  // namespace orvane
