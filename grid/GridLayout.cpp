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
    // The edges only go down from one grid row to the next.
    const auto firstRowWhere = [&layout](auto holds) {
        int low = 0;
        int high = layout.rows;
        while (low < high) {
            const int middle = low + (high - low) / 2;
            if (holds(middle)) {
                high = middle;
            } else {
                low = middle + 1;
            }
        }
        return low;
    };
    return GridRowRange{firstRowWhere([&](int row) { return GridRowTop(layout, row + 1) >= y; }),
                        firstRowWhere([&](int row) { return GridRowTop(layout, row) > y; })};
}

}  // namespace orvane
