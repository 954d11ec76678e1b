#pragma once

#include <windows.h>

#include "framework/Unique_win.h"

// While it lives, HKEY_CURRENT_USER of this process is a key that has been
// deleted: every key created or opened under it fails, as the user's
// registry does when it cannot be written.
class UnwritableCurrentUser {
public:
    UnwritableCurrentUser() {
        RegCreateKeyExW(HKEY_CURRENT_USER, Name, 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                        nullptr, deleted_.Receive(), nullptr);
        RegDeleteKeyW(HKEY_CURRENT_USER, Name);
        RegOverridePredefKey(HKEY_CURRENT_USER, deleted_.Get());
    }
    ~UnwritableCurrentUser() { RegOverridePredefKey(HKEY_CURRENT_USER, nullptr); }
    UnwritableCurrentUser(const UnwritableCurrentUser&) = delete;
    UnwritableCurrentUser& operator=(const UnwritableCurrentUser&) = delete;

private:
    static constexpr wchar_t Name[] = L"OrvaneTestDeleted";
    orvane::UniqueRegKey deleted_;
};
