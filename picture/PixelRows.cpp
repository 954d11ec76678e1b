#include "picture/PixelRows.h"

#include "grid/DayGrid.h"
#include "grid/RowSurface.h"

namespace orvane {

PixelRows::PixelRows(const BmpLayout& bmp, int livedDays)
    : bmp_(bmp),
      layout_(ComputeGridLayout(bmp.Width(), bmp.Height())),
      livedDays_(livedDays),
      bytes_(bmp.RowSize() + static_cast<std::size_t>(bmp.Width())) {}

const std::uint8_t* PixelRows::Row(int y) {
    const GridRowRange reach = GridRowsReaching(layout_, y);
    const bool inside = reach.end == reach.first + 1 && GridRowTop(layout_, reach.first) < y &&
                        y < GridRowTop(layout_, reach.end);
    if (!inside || reach.first != insideGridRow_) {
        std::uint8_t* numbers = bytes_.data() + bmp_.RowSize();
        RowSurface surface(numbers, bmp_.Width(), y);
        DrawDayGridRows(surface, layout_, bmp_.Width(), bmp_.Height(), livedDays_, reach.first, reach.end);
        bmp_.PackRow(numbers, bytes_.data());
    }
    insideGridRow_ = inside ? reach.first : -1;
    return bytes_.data();
}

}  // namespace orvane
