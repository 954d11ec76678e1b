#pragma once

#include <cstddef>
#include <cstdint>

namespace orvane {

// Whether the shell's record of the user's choice for a program of the
// Startup folder (Task Manager's Startup page), `size` bytes at `value`,
// says that it is turned off: its first byte is odd (3) once turned off and
// even (2) while it may start. The shell writes 12 bytes, the others telling
// when; a value of any other length is read by its first byte all the same.
// An empty value says nothing: never turned off.
inline bool ApprovalTurnsOff(const std::uint8_t* value, std::size_t size) {
    return size > 0 && (value[0] & 1) != 0;
}

}  // namespace orvane
