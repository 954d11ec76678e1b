#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend constexpr bool operator==(Rgb lhs, Rgb rhs) { return lhs.r == rhs.r && lhs.g == rhs.g && lhs.b == rhs.b; }
    friend constexpr bool operator!=(Rgb lhs, Rgb rhs) { return !(lhs == rhs); }
};

inline constexpr Rgb BackgroundColour{0, 0, 128};   // navy
inline constexpr Rgb LivedColour{192, 192, 192};    // grey
inline constexpr Rgb RemainingColour{173, 216, 230};  // light blue
inline constexpr Rgb OutlineColour{255, 255, 255};  // white

// Every colour of the grid, numbered: a pixel of the grid is one of these
// four numbers, and the picture file's palette holds them in this order.
inline constexpr Rgb GridColours[] = {BackgroundColour, LivedColour, RemainingColour, OutlineColour};
inline constexpr std::size_t GridColourCount = sizeof GridColours / sizeof GridColours[0];

// The number of one of GridColours.
constexpr std::uint8_t GridColourNumber(Rgb colour) {
    std::uint8_t number = 0;
    while (number + 1u < GridColourCount && !(GridColours[number] == colour)) ++number;
    return number;
}

}  // namespace orvane
