#include "grid/BirthDate.h"

#include <algorithm>

namespace orvane {
namespace {

template <class Char>
bool IsAsciiDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

template <class Char>
std::uint16_t FieldValue(std::basic_string_view<Char> field) {
    std::uint16_t value = 0;
    for (Char c : field) value = static_cast<std::uint16_t>(value * 10 + (c - Char('0')));
    return value;
}

template <class Char>
std::optional<BirthDate> ParseDigits(std::basic_string_view<Char> text) {
    if (text.size() != BirthDateTextLength || !std::all_of(text.begin(), text.end(), IsAsciiDigit<Char>))
        return std::nullopt;
    return BirthDate{FieldValue(text.substr(0, 4)), FieldValue(text.substr(4, 2)), FieldValue(text.substr(6, 2))};
}

}  // namespace

std::optional<BirthDate> ParseBirthDate(std::string_view text) { return ParseDigits(text); }

std::optional<BirthDate> ParseBirthDate(std::wstring_view text) { return ParseDigits(text); }

}  // namespace orvane
