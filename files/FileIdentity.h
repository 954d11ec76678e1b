#pragma once

#include <cstdint>

namespace orvane {

// Tells one version of a file from another without reading it: its size and
// last-write time, the time in the platform's own units (only ever compared).
struct FileIdentity {
    std::uint64_t size = 0;
    std::int64_t lastWriteTime = 0;

    friend bool operator==(const FileIdentity& a, const FileIdentity& b) {
        return a.size == b.size && a.lastWriteTime == b.lastWriteTime;
    }
    friend bool operator!=(const FileIdentity& a, const FileIdentity& b) { return !(a == b); }
};

}  // namespace orvane
