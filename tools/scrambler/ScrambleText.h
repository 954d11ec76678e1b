#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvane {

// The inverse of UnscrambleText with the same constants: two upper-case
// letters for each byte of `plain`.
std::string ScrambleText(std::string_view plain, std::uint16_t startKey);

}  // namespace orvane
