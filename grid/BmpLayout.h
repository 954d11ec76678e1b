#pragma once

#include <cstdint>
#include <vector>

#include "grid/Image.h"

namespace orvane {

// The whole BMP file: BITMAPFILEHEADER, BITMAPINFOHEADER, then 24-bit BGR rows
// bottom-up, each padded to four bytes. Uncompressed, so every colour is exact.
std::vector<std::uint8_t> EncodeBmp(const Image& image);

}  // namespace orvane
