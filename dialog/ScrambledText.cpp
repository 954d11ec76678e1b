/*
 * Turns letter pairs back into bytes, each masked by the high half of a running key, so decoding
 * must start at the first pair with the key the text was scrambled with.
 */
#include "dialog/ScrambledText.h"

namespace orvane {

std::optional<std::string> UnscrambleText(std::string_view scrambled, std::uint16_t startKey) {
    if (scrambled.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string plain(scrambled.size() / 2, '\0');
    std::uint16_t key = startKey;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        const auto pair = scrambler::PairValue(static_cast<unsigned char>(scrambled[2 * i]),
                                               static_cast<unsigned char>(scrambled[2 * i + 1]));
        plain[i] = static_cast<char>(pair ^ (key >> 8));
        // The key moves on by the scrambled pair, not the plain byte, in step with ScrambleInto.
        key = scrambler::NextKey(key, pair);
    }
    return plain;
}

}  // namespace orvane
