#pragma once

#include <cstdint>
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

// Reads year (characters 1-4), month (5-6) and day (7-8) of an
// eight-character text. Each field reads as a C text-to-integer conversion
// would: leading blanks and one sign are skipped, reading stops at the first
// non-digit, and a field without leading digits is 0.
BirthDate ParseBirthDate(std::string_view text);

}  // namespace orvane
