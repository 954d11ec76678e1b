#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "grid/BirthDate.h"

namespace orvane {

// The birth date both roles share: HKEY_CURRENT_USER\SOFTWARE, value "vorn",
// REG_SZ, eight characters.

// The value's UTF-16 text up to its first zero (or its end, where it has
// none: what other writers may have left); empty when the key or value
// cannot be read, or the value is no REG_SZ (a REG_EXPAND_SZ neither).
std::wstring ReadBirthDateSetting();

// Stores `text`, ASCII, as the setting; false when the key cannot be
// created or opened or the value cannot be set.
bool WriteBirthDateSetting(const char* text);

// Why a text gives no birth date to count days from.
enum class BirthDateFault { NotEightDigits, NotARealDate };

// A birth date the day count can use, or why there is none.
using UsableBirthDate = std::variant<BirthDate, BirthDateFault>;

// The birth date a UTF-16 text says, if it is one to count from: eight
// ASCII digits (ParseBirthDate) that name a day of the calendar. The runner
// checks the stored setting with it, the dialog its field before storing
// it, so that a date the dialog accepts is one the runner draws, whatever
// the ANSI code page.
UsableBirthDate CheckBirthDate(std::wstring_view text);

}  // namespace orvane
