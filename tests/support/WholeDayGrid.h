#pragma once

#include "grid/DayGrid.h"
#include "grid/GridLayout.h"

namespace orvane {

// The whole day grid drawn at once, every grid row of it, by the product's
// rules (DrawDayGridRows): the tests' statement of the whole picture, drawn
// on their image in memory or on the platform's device context, against
// which the product's file, made a pixel row at a time, is compared.
template <class Surface>
void DrawDayGrid(Surface& surface, int width, int height, int livedDays) {
    const GridLayout layout = ComputeGridLayout(width, height);
    DrawDayGridRows(surface, layout, width, height, livedDays, 0, layout.rows);
}

}  // namespace orvane
