#pragma once

#include "app/BirthDate.h"

namespace orvane {

// Draws the day grid for today at the primary screen's size and writes it to
// `path` as a BMP file. Failures are not reported; the previous file stays.
void RenderDayGrid(const BirthDate& birth, const char* path);

}  // namespace orvane
