#include "grid/BirthDate.h"

#include <cctype>

namespace orvane {
namespace {

// Reads one field as atoi would, but never past the field: the fields are
// adjacent, so atoi on the whole text would run into the next one.
std::uint16_t ParseField(std::string_view text, std::size_t first, std::size_t length) {
    const std::string_view field = first < text.size() ? text.substr(first, length) : std::string_view{};
    std::size_t pos = 0;
    while (pos < field.size() && std::isspace(static_cast<unsigned char>(field[pos]))) {
        ++pos;
    }
    bool negative = false;
    if (pos < field.size() && (field[pos] == '+' || field[pos] == '-')) {
        negative = field[pos] == '-';
        ++pos;
    }
    int value = 0;
    while (pos < field.size() && field[pos] >= '0' && field[pos] <= '9') {
        value = value * 10 + (field[pos] - '0');
        ++pos;
    }
    return static_cast<std::uint16_t>(negative ? -value : value);
}

}  // namespace

BirthDate ParseBirthDate(std::string_view text) {
    return BirthDate{ParseField(text, 0, 4), ParseField(text, 4, 2), ParseField(text, 6, 2)};
}

}  // namespace orvane
