#pragma once

#include <windows.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/Unique_win.h"

// Saves one registry value (of HKEY_CURRENT_USER unless told), sets it when
// a test asks, and puts it back as it was, byte for byte and of its type,
// or deletes it if it was absent, when the test ends. Keys are opened in
// the registry's 64-bit view, the one Windows' own programs read policies
// in; names are ASCII.
class RegistryValueGuard {
public:
    RegistryValueGuard(const char* key, const char* value, HKEY root = HKEY_CURRENT_USER)
        : root_(root), key_(Wide(key)), value_(Wide(value)) {
        orvane::UniqueRegKey opened;
        if (RegOpenKeyExW(root_, key_.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, opened.Receive()) !=
            ERROR_SUCCESS)
            return;
        DWORD size = 0;
        if (RegQueryValueExW(opened.Get(), value_.c_str(), nullptr, &type_, nullptr, &size) != ERROR_SUCCESS) return;
        data_.emplace(size);
        // A value that cannot be read back is left as it is.
        restore_ = RegQueryValueExW(opened.Get(), value_.c_str(), nullptr, &type_, data_->data(), &size) ==
                   ERROR_SUCCESS;
        data_->resize(size);
    }
    ~RegistryValueGuard() {
        if (!restore_) return;
        if (data_) {
            Set(type_, data_->data(), static_cast<DWORD>(data_->size()));
            return;
        }
        orvane::UniqueRegKey opened;
        if (RegOpenKeyExW(root_, key_.c_str(), 0, KEY_SET_VALUE | KEY_WOW64_64KEY, opened.Receive()) == ERROR_SUCCESS)
            RegDeleteValueW(opened.Get(), value_.c_str());
    }
    RegistryValueGuard(const RegistryValueGuard&) = delete;
    RegistryValueGuard& operator=(const RegistryValueGuard&) = delete;

    // Writes the value, creating its key where there is none; false when
    // either is refused.
    bool Set(DWORD type, const void* data, DWORD size) const {
        orvane::UniqueRegKey opened;
        return RegCreateKeyExW(root_, key_.c_str(), 0, nullptr, 0, KEY_SET_VALUE | KEY_WOW64_64KEY, nullptr,
                               opened.Receive(), nullptr) == ERROR_SUCCESS &&
               RegSetValueExW(opened.Get(), value_.c_str(), 0, type, static_cast<const BYTE*>(data), size) ==
                   ERROR_SUCCESS;
    }

private:
    static std::wstring Wide(const char* ascii) { return std::wstring(ascii, ascii + std::strlen(ascii)); }

    HKEY root_;
    std::wstring key_;
    std::wstring value_;
    DWORD type_ = 0;
    std::optional<std::vector<BYTE>> data_;
    bool restore_ = true;
};
