#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane {

// Texts the executable should not carry readable (the home-page address) are
// embedded as upper-case letters, two for each byte, scrambled by the
// compiler (ScrambleText below) and unscrambled at the moment of use.
namespace scrambler {
inline constexpr std::uint8_t PairMultiplier = 26;  // two letters reach every byte
inline constexpr std::uint8_t PairAddend = 0x5B;
inline constexpr std::uint16_t KeyMultiplier = 0x6D2B;
inline constexpr std::uint16_t KeyAddend = 0x3A95;
inline constexpr std::uint16_t StartKey = 0xC41E;

constexpr std::uint8_t PairValue(unsigned char high, unsigned char low) {
    return static_cast<std::uint8_t>(high * PairMultiplier + low + PairAddend);
}

constexpr std::uint16_t NextKey(std::uint16_t key, std::uint8_t pair) {
    return static_cast<std::uint16_t>((std::uint32_t{key} + pair) * KeyMultiplier + KeyAddend);
}
}  // namespace scrambler

// The hidden text, or nothing when the scrambled text has odd length.
std::optional<std::string> UnscrambleText(std::string_view scrambled, std::uint16_t startKey);

// The inverse of UnscrambleText: writes the 2 * plain.size() letters that it
// turns back into `plain` to `letters`. For each byte it takes the smallest
// first letter that allows a second one; with 26 x 26 pairs every byte has
// at least one.
constexpr void ScrambleInto(std::string_view plain, std::uint16_t startKey, char* letters) {
    std::uint16_t key = startKey;
    for (const char c : plain) {
        const auto pair = static_cast<std::uint8_t>(static_cast<unsigned char>(c) ^ (key >> 8));
        for (unsigned char high = 'A'; high <= 'Z'; ++high) {
            const auto low = static_cast<std::uint8_t>(pair - scrambler::PairValue(high, 0));
            if (low >= 'A' && low <= 'Z') {
                *letters++ = static_cast<char>(high);
                *letters++ = static_cast<char>(low);
                break;
            }
        }
        key = scrambler::NextKey(key, pair);
    }
}

// A zero-terminated ScrambledText of a Length-byte text.
template <std::size_t Length>
struct ScrambledText {
    char letters[2 * Length + 1];
    constexpr std::string_view View() const { return {letters, 2 * Length}; }
};

// The scrambled form of a text literal. Used to initialise a constexpr
// variable, it runs in the compiler: the executable holds the letters, and
// the literal, never used at run time, is not emitted.
template <std::size_t Size>
constexpr ScrambledText<Size - 1> ScrambleText(const char (&plain)[Size], std::uint16_t startKey) {
    ScrambledText<Size - 1> scrambled{};
    ScrambleInto(std::string_view(plain, Size - 1), startKey, scrambled.letters);
    return scrambled;
}

}  // namespace orvane
