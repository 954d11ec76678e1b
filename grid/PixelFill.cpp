#include "grid/PixelFill.h"

#include <cstring>

namespace orvane {

PixelFill::PixelFill(Rgb colour) : pattern_{} {
    for (std::size_t i = 0; i < pattern_.size(); i += 3) {
        pattern_[i] = colour.b;
        pattern_[i + 1] = colour.g;
        pattern_[i + 2] = colour.r;
    }
}

void PixelFill::Fill(std::uint8_t* first, std::size_t count) const {
    if (count < PatternPixels) {
        std::memcpy(first, pattern_.data(), 3 * count);
        return;
    }
    // Whole patterns from the left, then one more ending at the last pixel;
    // where it overlaps the one before, it writes the same bytes again.
    for (std::size_t i = 0; i + PatternPixels < count; i += PatternPixels) {
        std::memcpy(first + 3 * i, pattern_.data(), pattern_.size());
    }
    std::memcpy(first + 3 * (count - PatternPixels), pattern_.data(), pattern_.size());
}

}  // namespace orvane
