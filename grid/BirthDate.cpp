#include "grid/BirthDate.h"

#include <algorithm>

namespace orvane {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

std::uint16_t FieldValue(std::string_view field) {
    std::uint16_t value = 0;
    for (char c : field) value = static_cast<std::uint16_t>(value * 10 + (c - '0'));
    return value;
}

}  // namespace

std::optional<BirthDate> ParseBirthDate(std::string_view text) {
    if (text.size() != BirthDateTextLength || !std::all_of(text.begin(), text.end(), IsAsciiDigit))
        return std::nullopt;
    return BirthDate{FieldValue(text.substr(0, 4)), FieldValue(text.substr(4, 2)), FieldValue(text.substr(6, 2))};
}

}  // namespace orvane
