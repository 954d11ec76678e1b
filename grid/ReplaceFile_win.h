#pragma once

#include <cstdint>
#include <vector>

namespace orvane {

// Makes the file at `path` hold `bytes`. A file that already holds them is
// left alone, so an unchanged picture costs no disk writes. Otherwise the
// bytes go to a file beside it (same name, extension ".new") that then
// replaces it, so a failed or interrupted write leaves the previous file
// whole. False when the file could not be written.
bool ReplaceFileContents(const char* path, const std::vector<std::uint8_t>& bytes);

}  // namespace orvane
