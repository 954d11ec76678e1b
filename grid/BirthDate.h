#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvane {

// A birth date as stored: eight characters, year, month, day ("19800121").
inline constexpr std::size_t BirthDateTextLength = 8;

// Fields are 16 bits wide because they go into the platform's date record.
// No range is enforced here: whether the date is real is for the caller.
struct BirthDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
};

// Year (characters 1-4), month (5-6) and day (7-8) of a UTF-16 text of
// exactly eight ASCII digits; nothing for any other text. A blank, a sign
// or any other character would otherwise end a field early and give
// another date than the one the text seems to say (" 1980121" would be
// year 198). Only U+0030-U+0039 are digits: a full-width "１" or a
// subscript "₁" is none, though an ANSI code page may narrow it to "1".
std::optional<BirthDate> ParseBirthDate(std::wstring_view text);

}  // namespace orvane
