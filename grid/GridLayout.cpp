#include "grid/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "grid/DayCount.h"

namespace orvane {

GridLayout ComputeGridLayout(int width, int height) {
    GridLayout layout;
    // At least one column, even for an image over LifeSpanDays times taller than wide.
    layout.cols = std::max(1, static_cast<int>(std::trunc(
                                  std::sqrt(static_cast<double>(width) / static_cast<double>(height) * LifeSpanDays))));
    layout.rows = (layout.cols + LifeSpanDays - 1) / layout.cols;
    layout.cellW = static_cast<double>(width) / layout.cols;
    layout.cellH = static_cast<double>(height) / layout.rows;
    layout.offX = (width - layout.cols * layout.cellW) * 0.5;
    layout.offY = (height - layout.rows * layout.cellH) * 0.5;
    return layout;
}

CellRect CellRectangle(const GridLayout& layout, int index) {
    const int col = index % layout.cols;
    const int row = index / layout.cols;
    return CellRect{static_cast<int>(col * layout.cellW + layout.offX), GridRowTop(layout, row),
                    static_cast<int>((col + 1) * layout.cellW + layout.offX), GridRowTop(layout, row + 1)};
}

int GridRowTop(const GridLayout& layout, int row) { return static_cast<int>(row * layout.cellH + layout.offY); }

GridRowRange GridRowsReaching(const GridLayout& layout, int y) {
    // The edges only go down from one grid row to the next: the first row
    // whose bottom edge is at or below y, found by halving, and the rows
    // after it whose top edge is at or above y.
    GridRowRange reach{0, layout.rows};
    while (reach.first < reach.end) {
        const int middle = reach.first + (reach.end - reach.first) / 2;
        if (GridRowTop(layout, middle + 1) >= y) {
            reach.end = middle;
        } else {
            reach.first = middle + 1;
        }
    }
    reach.end = reach.first;
    while (reach.end < layout.rows && GridRowTop(layout, reach.end) <= y) ++reach.end;
    return reach;
}

}  // namespace orvane
