/*
 * Draws pixel rows on demand and keeps each distinct one. Row builds a key from the grid rows that
 * reach y, returns the kept bytes when the key is known, and otherwise draws colour numbers into a
 * shared scratch row and packs them.
 */
#include "picture/PixelRows.h"

#include <algorithm>
#include <utility>

#include "grid/DayCount.h"
#include "grid/DayGrid.h"
#include "grid/RowSurface.h"

namespace orvane {

PixelRows::PixelRows(const BmpLayout& bmp, int livedDays)
    : bmp_(bmp),
      layout_(ComputeGridLayout(bmp.Width(), bmp.Height())),
      livedDays_(livedDays),
      numbers_(static_cast<std::size_t>(bmp.Width())) {}

PixelRows::RowKey PixelRows::KeyOf(const GridRowRange& reach, int y) const {
    RowKey key;
    for (int row = reach.first; row < reach.end; ++row) {
        const int firstCell = row * layout_.cols;
        // The last grid row may be short: it has only the cells left of the life span.
        const int cells = std::min(layout_.cols, LifeSpanDays - firstCell);
        const int edges = (y == GridRowTop(layout_, row) ? 1 : 0) | (y == GridRowTop(layout_, row + 1) ? 2 : 0);
        // With 10 columns and 25 lived days, grid rows 0 to 3 count 10, 10, 5 and 0 lived cells.
        key.insert(key.end(), {edges, cells, std::clamp(livedDays_ - firstCell, 0, cells)});
    }
    return key;
}

const std::uint8_t* PixelRows::Row(int y) {
    const GridRowRange reach = GridRowsReaching(layout_, y);
    RowKey key = KeyOf(reach, y);
    const auto found =
        std::find_if(kept_.begin(), kept_.end(), [&key](const KeptRow& row) { return row.key == key; });
    if (found != kept_.end()) return found->bytes.data();

    KeptRow& row = kept_.emplace_back(KeptRow{std::move(key), std::vector<std::uint8_t>(bmp_.RowSize())});
    RowSurface surface(numbers_.data(), bmp_.Width(), y);
    DrawDayGridRows(surface, layout_, bmp_.Width(), bmp_.Height(), livedDays_, reach.first, reach.end);
    bmp_.PackRow(numbers_.data(), row.bytes.data());
    return row.bytes.data();
}

}  // namespace orvane
