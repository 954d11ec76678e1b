#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Texts the executable should not carry readable (the home-page address) are
// embedded as upper-case letters, two for each byte. These constants are
// shared with the build-time scrambler that produces them.
namespace scrambler {
inline constexpr std::uint8_t PairMultiplier = 26;  // two letters reach every byte
inline constexpr std::uint8_t PairAddend = 0x5B;
inline constexpr std::uint16_t KeyMultiplier = 0x6D2B;
inline constexpr std::uint16_t KeyAddend = 0x3A95;
inline constexpr std::uint16_t StartKey = 0xC41E;
}  // namespace scrambler

// The hidden text, or nothing when the scrambled text has odd length.
std::optional<std::string> UnscrambleText(std::string_view scrambled, std::uint16_t startKey);

}  // namespace orvane
