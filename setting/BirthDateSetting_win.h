#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "grid/BirthDate.h"

namespace orvane {

// The birth date both roles share: HKEY_CURRENT_USER\SOFTWARE, value "vorn",
// REG_SZ, eight characters.

// The value's contents up to its first zero byte (or its end); empty when the
// key or value cannot be read. The value's type is not examined.
std::string ReadBirthDateSetting();

// Stores `text` as the setting; false when the key cannot be created or
// opened or the value cannot be set.
bool WriteBirthDateSetting(const char* text);

// Why a text gives no birth date to count days from.
enum class BirthDateFault { NotEightDigits, NotARealDate };

// A birth date the day count can use, or why there is none.
using UsableBirthDate = std::variant<BirthDate, BirthDateFault>;

// The birth date a text says, if it is one to count from: eight ASCII digits
// (ParseBirthDate) that name a day of the calendar. The runner checks the
// stored setting's bytes with it, the dialog its field's UTF-16 text before
// storing it, so that a date the dialog accepts is one the runner draws.
UsableBirthDate CheckBirthDate(std::string_view text);
UsableBirthDate CheckBirthDate(std::wstring_view text);

}  // namespace orvane
