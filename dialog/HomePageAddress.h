#pragma once

#include "dialog/ScrambledText.h"

namespace orvane {

// The product's home page as the executable carries it: scrambled while
// compiling, so that the plain address is nowhere in the file.
inline constexpr auto HomePageAddress = ScrambleText("https://orvane.example/", scrambler::StartKey);

}  // namespace orvane
