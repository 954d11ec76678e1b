#include "grid/DayGridFile.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "grid/BmpLayout.h"
#include "grid/DayGrid.h"
#include "grid/RowSurface.h"

namespace orvane {
namespace {

// The cells of a grid row share their top and bottom edges, the cells of a
// column their left and right ones (CellRectangle). Each cell's fill and
// outline reach from its top edge down to its bottom edge, both included.
struct GridRow {
    int top = 0;
    int bottom = 0;
};

GridRow GridRowAt(const GridLayout& layout, int row) {
    const CellRect first = CellRectangle(layout, row * layout.cols);
    return GridRow{first.top, first.bottom};
}

// The cells of the top grid row, whose left and right edges every row shares.
std::vector<CellRect> FirstGridRow(const GridLayout& layout) {
    std::vector<CellRect> cells(static_cast<std::size_t>(layout.cols));
    for (int col = 0; col < layout.cols; ++col) cells[static_cast<std::size_t>(col)] = CellRectangle(layout, col);
    return cells;
}

// All that the drawing of one pixel row takes from a grid row that reaches
// it. Which of a cell's fills and lines fall on the pixel row depends only
// on whether it is the cell's top edge, its bottom edge, both or neither;
// where they fall across, only on the cell's column; their colours, on how
// many of the grid row's cells are lived.
struct GridRowPart {
    bool atTop = false;
    bool atBottom = false;
    int cells = 0;
    int lived = 0;
    friend bool operator==(const GridRowPart& a, const GridRowPart& b) {
        return a.atTop == b.atTop && a.atBottom == b.atBottom && a.cells == b.cells && a.lived == b.lived;
    }
};

// Pixel rows with the same parts, in the same order, are equal.
using PixelRowKey = std::vector<GridRowPart>;

void KeyOfPixelRow(const GridLayout& layout, int y, int firstGridRow, int endGridRow, int livedDays,
                   PixelRowKey& key) {
    key.clear();
    for (int row = firstGridRow; row < endGridRow; ++row) {
        const GridRow edges = GridRowAt(layout, row);
        const int first = row * layout.cols;
        const int cells = std::min(layout.cols, LifeSpanDays - first);
        key.push_back(GridRowPart{y == edges.top, y == edges.bottom, cells, std::clamp(livedDays - first, 0, cells)});
    }
}

// Pixel row `y` as DrawDayGrid leaves it: the background, then every cell
// that reaches it, in the same order, with the same calls.
void DrawPixelRow(std::uint8_t* pixels, int width, int height, int y, const GridLayout& layout,
                  const std::vector<CellRect>& columns, int firstGridRow, int endGridRow, int livedDays) {
    RowSurface surface(pixels, width, y);
    surface.FillSolidRect(0, 0, width, height, BackgroundColour);
    surface.SetPenColour(OutlineColour);
    for (int row = firstGridRow; row < endGridRow; ++row) {
        const GridRow edges = GridRowAt(layout, row);
        const int first = row * layout.cols;
        const int end = std::min(first + layout.cols, LifeSpanDays);
        for (int i = first; i < end; ++i) {
            const CellRect& column = columns[static_cast<std::size_t>(i - first)];
            DrawCell(surface, CellRect{column.left, edges.top, column.right, edges.bottom}, CellColour(i, livedDays));
        }
    }
}

struct DrawnPixelRow {
    PixelRowKey key;
    const std::uint8_t* pixels;
};

}  // namespace

std::vector<std::uint8_t> DrawDayGridFile(int width, int height, int livedDays) {
    const BmpLayout bmp(width, height);
    std::vector<std::uint8_t> file = bmp.BlackFile();
    const GridLayout layout = ComputeGridLayout(width, height);
    const std::vector<CellRect> columns = FirstGridRow(layout);
    const std::size_t pixelBytes = 3 * static_cast<std::size_t>(width);

    // Grid rows firstGridRow up to endGridRow reach pixel row y. Edges only
    // go down from one grid row to the next, so both only move forwards.
    int firstGridRow = 0;
    int endGridRow = 0;
    std::vector<DrawnPixelRow> drawn;
    PixelRowKey key;
    for (int y = 0; y < height; ++y) {
        while (firstGridRow < layout.rows && GridRowAt(layout, firstGridRow).bottom < y) ++firstGridRow;
        while (endGridRow < layout.rows && GridRowAt(layout, endGridRow).top <= y) ++endGridRow;

        std::uint8_t* pixels = file.data() + bmp.PixelOffset(0, y);
        KeyOfPixelRow(layout, y, firstGridRow, endGridRow, livedDays, key);
        const auto same =
            std::find_if(drawn.begin(), drawn.end(), [&key](const DrawnPixelRow& row) { return row.key == key; });
        if (same != drawn.end()) {
            std::memcpy(pixels, same->pixels, pixelBytes);
        } else {
            DrawPixelRow(pixels, width, height, y, layout, columns, firstGridRow, endGridRow, livedDays);
            drawn.push_back(DrawnPixelRow{key, pixels});
        }
    }
    return file;
}

}  // namespace orvane
