#pragma once

#include <cstdint>

namespace orvane {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(Rgb lhs, Rgb rhs) { return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b; }
};

inline constexpr Rgb BackgroundColour{0, 0, 128};   // navy
inline constexpr Rgb LivedColour{192, 192, 192};    // grey
inline constexpr Rgb RemainingColour{173, 216, 230};  // light blue
inline constexpr Rgb OutlineColour{255, 255, 255};  // white

}  // namespace orvane
