#include "grid/DayGridFile.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "grid/BmpLayout.h"
#include "grid/DayGrid.h"
#include "grid/RowSurface.h"

namespace orvane {
namespace {

// A grid row's cells share their top and bottom edges. Each one's fill and
// outline reach from its top edge down to its bottom edge, both included.
struct GridRow {
    int top = 0;
    int bottom = 0;
};

GridRow GridRowAt(const GridLayout& layout, int row) {
    const CellRect first = CellRectangle(layout, row * layout.cols);
    return GridRow{first.top, first.bottom};
}

// Pixel row `y` as DrawDayGrid leaves it: the background, then every cell
// that reaches it, in the same order, with the same calls.
void DrawPixelRow(std::uint8_t* pixels, int width, int height, int y, const GridLayout& layout,
                  int firstGridRow, int endGridRow, int livedDays) {
    RowSurface surface(pixels, width, y);
    surface.FillSolidRect(0, 0, width, height, BackgroundColour);
    surface.SetPenColour(OutlineColour);
    const int end = std::min(endGridRow * layout.cols, LifeSpanDays);
    for (int i = firstGridRow * layout.cols; i < end; ++i) {
        DrawCell(surface, CellRectangle(layout, i), CellColour(i, livedDays));
    }
}

}  // namespace

std::vector<std::uint8_t> DrawDayGridFile(int width, int height, int livedDays) {
    const BmpLayout bmp(width, height);
    std::vector<std::uint8_t> file = bmp.BlackFile();
    const GridLayout layout = ComputeGridLayout(width, height);
    const std::size_t pixelBytes = 3 * static_cast<std::size_t>(width);

    // Grid rows firstGridRow up to endGridRow reach pixel row y. Edges only
    // go down from one grid row to the next, so both only move forwards.
    int firstGridRow = 0;
    int endGridRow = 0;
    // A row strictly inside a grid row meets no other grid row; all such
    // rows of one grid row are equal, so only the first one is drawn.
    int drawnInsideOf = -1;
    const std::uint8_t* drawnInside = nullptr;
    for (int y = 0; y < height; ++y) {
        while (firstGridRow < layout.rows && GridRowAt(layout, firstGridRow).bottom < y) ++firstGridRow;
        while (endGridRow < layout.rows && GridRowAt(layout, endGridRow).top <= y) ++endGridRow;

        std::uint8_t* pixels = file.data() + bmp.PixelOffset(0, y);
        const GridRow only = GridRowAt(layout, firstGridRow);
        const bool inside = endGridRow == firstGridRow + 1 && only.top < y && y < only.bottom;
        if (inside && drawnInsideOf == firstGridRow) {
            std::memcpy(pixels, drawnInside, pixelBytes);
            continue;
        }
        DrawPixelRow(pixels, width, height, y, layout, firstGridRow, endGridRow, livedDays);
        if (inside) {
            drawnInsideOf = firstGridRow;
            drawnInside = pixels;
        }
    }
    return file;
}

}  // namespace orvane
