#include "tools/scrambler/ScrambleText.h"

#include <utility>

#include "dialog/ScrambledText.h"

namespace orvane {
namespace {

// The two letters whose pair value is `pair`, taking the smallest first
// letter that allows one; with 26 x 26 pairs every byte has at least one.
std::pair<char, char> LettersFor(std::uint8_t pair) {
    for (int high = 'A'; high <= 'Z'; ++high) {
        const auto low = static_cast<std::uint8_t>(pair - high * scrambler::PairMultiplier - scrambler::PairAddend);
        if (low >= 'A' && low <= 'Z') {
            return {static_cast<char>(high), static_cast<char>(low)};
        }
    }
    return {};  // unreachable: the pairs cover all 256 values
}

}  // namespace

std::string ScrambleText(std::string_view plain, std::uint16_t startKey) {
    std::string scrambled;
    scrambled.reserve(plain.size() * 2);
    std::uint16_t key = startKey;
    for (const char c : plain) {
        const auto pair = static_cast<std::uint8_t>(static_cast<unsigned char>(c) ^ (key >> 8));
        const auto [high, low] = LettersFor(pair);
        scrambled += high;
        scrambled += low;
        key = static_cast<std::uint16_t>((std::uint32_t{key} + pair) * scrambler::KeyMultiplier + scrambler::KeyAddend);
    }
    return scrambled;
}

}  // namespace orvane
