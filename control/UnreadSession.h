#pragma once

namespace orvane {

// What it means that a process's session could not be read, by the
// system's error number (as GetLastError gives it, values as Microsoft
// documents them). Reading a session opens the process, which a user may
// not do to another account's.
enum class UnreadSession {
    AnotherAccounts,  // ERROR_ACCESS_DENIED: not this user's to open
    Gone,             // ERROR_INVALID_PARAMETER: it ended, its identifier is no more
    Unknown,          // anything else: whose it is cannot be told
};

inline UnreadSession JudgeUnreadSession(unsigned long error) {
    if (error == 5) return UnreadSession::AnotherAccounts;
    if (error == 87) return UnreadSession::Gone;
    return UnreadSession::Unknown;
}

}  // namespace orvane
