#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "grid/Colours.h"

namespace orvane {

// Fills runs of 24-bit pixels (blue, green, red) with one colour, eight
// pixels at a time: a few wide stores instead of three single-byte stores
// per pixel.
class PixelFill {
public:
    explicit PixelFill(Rgb colour);
    // Writes `count` pixels from `first` on.
    void Fill(std::uint8_t* first, std::size_t count) const;

private:
    static constexpr std::size_t PatternPixels = 8;
    std::array<std::uint8_t, 3 * PatternPixels> pattern_;
};

}  // namespace orvane
