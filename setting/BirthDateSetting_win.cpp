#include "setting/BirthDateSetting_win.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/Unique_win.h"
#include "grid/DayCount.h"

namespace orvane {
namespace {

constexpr wchar_t SettingKey[] = L"SOFTWARE";
constexpr wchar_t SettingValue[] = L"vorn";
constexpr DWORD FirstQueryUnits = 128;
// A REG_SZ only: a REG_EXPAND_SZ, unexpanded, is of another type, so that
// the date never depends on the reader's environment.
constexpr DWORD ReadAs = RRF_RT_REG_SZ | RRF_NOEXPAND;

}  // namespace

// Read as UTF-16, which a REG_SZ value holds whichever call wrote it: read
// through the ANSI code page, a value of full-width digits would come back
// as ASCII ones under code page 1252, whose best fit narrows them so.
std::wstring ReadBirthDateSetting() {
    std::vector<wchar_t> data(FirstQueryUnits, 0);
    DWORD size = FirstQueryUnits * sizeof(wchar_t);
    LONG status = RegGetValueW(HKEY_CURRENT_USER, SettingKey, SettingValue, ReadAs, nullptr, data.data(), &size);
    if (status == ERROR_MORE_DATA) {
        // A value larger than the first buffer: the failed query said how
        // large it is.
        data.assign(size / sizeof(wchar_t) + 1, 0);
        size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
        status = RegGetValueW(HKEY_CURRENT_USER, SettingKey, SettingValue, ReadAs, nullptr, data.data(), &size);
    }
    if (status != ERROR_SUCCESS) return {};
    const std::size_t units = std::min<std::size_t>(size / sizeof(wchar_t), data.size());
    return std::wstring(data.data(), std::find(data.data(), data.data() + units, L'\0'));
}

bool WriteBirthDateSetting(const char* text) {
    UniqueRegKey key;
    if (RegCreateKeyW(HKEY_CURRENT_USER, SettingKey, key.Receive()) != ERROR_SUCCESS) return false;
    // ASCII: each byte is its UTF-16 unit.
    const std::wstring wide(text, text + std::strlen(text));
    return RegSetValueExW(key.Get(), SettingValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()),
                          static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

UsableBirthDate CheckBirthDate(std::wstring_view text) {
    const std::optional<BirthDate> parsed = ParseBirthDate(text);
    if (!parsed) return BirthDateFault::NotEightDigits;
    // An impossible date would give a meaningless day count.
    if (!IsRealCalendarDate(*parsed)) return BirthDateFault::NotARealDate;
    return *parsed;
}

}  // namespace orvane
