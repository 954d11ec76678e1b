#pragma once

#include <string>

namespace orvane {

// The birth date both roles share: HKEY_CURRENT_USER\SOFTWARE, value "vorn",
// REG_SZ, eight characters.

// The value's contents up to its first zero byte (or its end); empty when the
// key or value cannot be read. The value's type is not examined.
std::string ReadBirthDateSetting();

// Stores `text` as the setting; false when the key cannot be created or
// opened or the value cannot be set.
bool WriteBirthDateSetting(const char* text);

}  // namespace orvane
