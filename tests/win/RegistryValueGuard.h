#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/Unique_win.h"

// Saves one registry value of HKEY_CURRENT_USER and puts it back (or
// deletes it, if it was absent) when the test ends.
class RegistryValueGuard {
public:
    RegistryValueGuard(const char* key, const char* value) : key_(key), value_(value) {
        DWORD size = 0;
        if (RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_ANY, &type_, nullptr, &size) ==
            ERROR_SUCCESS) {
            data_.emplace(size);
            // A value that cannot be read back is left as it is.
            restore_ = RegGetValueA(HKEY_CURRENT_USER, key, value, RRF_RT_ANY | RRF_NOEXPAND, &type_,
                                    data_->data(), &size) == ERROR_SUCCESS;
        }
    }
    ~RegistryValueGuard() {
        orvane::UniqueRegKey key;
        if (!restore_ || RegCreateKeyA(HKEY_CURRENT_USER, key_.c_str(), key.Receive()) != ERROR_SUCCESS) return;
        if (data_)
            RegSetValueExA(key.Get(), value_.c_str(), 0, type_, data_->data(),
                           static_cast<DWORD>(data_->size()));
        else
            RegDeleteValueA(key.Get(), value_.c_str());
    }
    RegistryValueGuard(const RegistryValueGuard&) = delete;
    RegistryValueGuard& operator=(const RegistryValueGuard&) = delete;

private:
    std::string key_;
    std::string value_;
    DWORD type_ = 0;
    std::optional<std::vector<BYTE>> data_;
    bool restore_ = true;
};
