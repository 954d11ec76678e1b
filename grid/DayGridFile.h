#pragma once

#include <cstdint>
#include <vector>

namespace orvane {

// The day grid as a 24-bit BMP file (grid/BmpLayout.h): byte for byte the
// file of an Image that DrawDayGrid drew with the same arguments, made
// without drawing most of its rows. width and height must be positive;
// throws std::length_error for a size no BMP file can hold.
std::vector<std::uint8_t> DrawDayGridFile(int width, int height, int livedDays);

}  // namespace orvane
