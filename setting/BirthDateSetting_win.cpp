#include "setting/BirthDateSetting_win.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/Unique_win.h"
#include "grid/DayCount_win.h"

namespace orvane {
namespace {

constexpr char SettingKey[] = "SOFTWARE";
constexpr char SettingValue[] = "vorn";
constexpr DWORD FirstQuerySize = 256;

UsableBirthDate Checked(const std::optional<BirthDate>& parsed) {
    if (!parsed) return BirthDateFault::NotEightDigits;
    // An impossible date would give a meaningless day count.
    if (!IsRealCalendarDate(*parsed)) return BirthDateFault::NotARealDate;
    return *parsed;
}

}  // namespace

std::string ReadBirthDateSetting() {
    UniqueRegKey key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, SettingKey, 0, KEY_READ, key.Receive()) != ERROR_SUCCESS)
        return {};

    std::vector<char> data(FirstQuerySize, 0);
    DWORD size = FirstQuerySize;
    LONG status = RegQueryValueExA(key.Get(), SettingValue, nullptr, nullptr,
                                   reinterpret_cast<BYTE*>(data.data()), &size);
    if (status == ERROR_MORE_DATA) {
        // A value larger than the first buffer: the failed query said how
        // large it is.
        data.assign(size, 0);
        if (data.empty()) return {};
        status = RegQueryValueExA(key.Get(), SettingValue, nullptr, nullptr,
                                  reinterpret_cast<BYTE*>(data.data()), &size);
    }
    if (status != ERROR_SUCCESS) return {};
    const std::size_t length = std::min<std::size_t>(size, data.size());
    return std::string(data.data(), strnlen(data.data(), length));
}

bool WriteBirthDateSetting(const char* text) {
    UniqueRegKey key;
    if (RegCreateKeyA(HKEY_CURRENT_USER, SettingKey, key.Receive()) != ERROR_SUCCESS) return false;
    return RegSetValueExA(key.Get(), SettingValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                          static_cast<DWORD>(std::strlen(text) + 1)) == ERROR_SUCCESS;
}

UsableBirthDate CheckBirthDate(std::string_view text) { return Checked(ParseBirthDate(text)); }

UsableBirthDate CheckBirthDate(std::wstring_view text) { return Checked(ParseBirthDate(text)); }

}  // namespace orvane
