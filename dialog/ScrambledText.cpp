#include "dialog/ScrambledText.h"

namespace orvane {

std::optional<std::string> UnscrambleText(std::string_view scrambled, std::uint16_t startKey) {
    if (scrambled.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string plain(scrambled.size() / 2, '\0');
    std::uint16_t key = startKey;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto high = static_cast<unsigned char>(scrambled[2 * i]);
        const auto low = static_cast<unsigned char>(scrambled[2 * i + 1]);
        const auto pair = static_cast<std::uint8_t>(high * scrambler::PairMultiplier + low + scrambler::PairAddend);
        plain[i] = static_cast<char>(pair ^ (key >> 8));
        key = static_cast<std::uint16_t>((std::uint32_t{key} + pair) * scrambler::KeyMultiplier + scrambler::KeyAddend);
    }
    return plain;
}

}  // namespace orvane
