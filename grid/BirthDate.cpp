/*
 * Checks the length and every character before cutting the text into fields, so FieldValue can
 * subtract L'0' without checks of its own.
 */
#include "grid/BirthDate.h"

#include <algorithm>

namespace orvane {
namespace {

bool IsAsciiDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::uint16_t FieldValue(std::wstring_view field) {
    std::uint16_t value = 0;
    // "1980" builds up as 1, 19, 198, 1980; four digits reach 9999 at most, which fits 16 bits.
    for (wchar_t c : field) value = static_cast<std::uint16_t>(value * 10 + (c - L'0'));
    return value;
}

}  // namespace

std::optional<BirthDate> ParseBirthDate(std::wstring_view text) {
    if (text.size() != BirthDateTextLength || !std::all_of(text.begin(), text.end(), IsAsciiDigit))
        return std::nullopt;
    return BirthDate{FieldValue(text.substr(0, 4)), FieldValue(text.substr(4, 2)), FieldValue(text.substr(6, 2))};
}

}  // namespace orvane
