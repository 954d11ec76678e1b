#pragma once

#include <algorithm>

#include "grid/Colours.h"
#include "grid/DayCount.h"
#include "grid/GridLayout.h"

namespace orvane {

// One cell: filled, then outlined with the current pen from its top-left
// corner clockwise, each line starting where the previous one ended.
template <class Surface>
void DrawCell(Surface& surface, const CellRect& r, Rgb fill) {
    surface.FillSolidRect(r.left, r.top, r.right, r.bottom, fill);
    surface.MoveTo(r.left, r.top);
    surface.LineTo(r.right, r.top);
    surface.LineTo(r.right, r.bottom);
    surface.LineTo(r.left, r.bottom);
    surface.LineTo(r.left, r.top);
}

// Cells first up to end, in reading order, all filled with `fill`.
template <class Surface>
void DrawCells(Surface& surface, const GridLayout& layout, int first, int end, Rgb fill) {
    for (int i = first; i < end; ++i) DrawCell(surface, CellRectangle(layout, i), fill);
}

// The rules of the picture, on any surface that offers FillSolidRect,
// SetPenColour, MoveTo and LineTo with GDI's pixel rules: the background,
// then the cells of grid rows firstRow up to endRow in reading order, the
// first livedDays of all cells lived. Each cell is filled after its left and
// upper neighbours were outlined, so a fill paints over their shared edges
// and the cell's own outline redraws them. A cell reaches the pixel rows
// from its top edge to its bottom edge, both included (GridRowsReaching),
// and no others: a pixel row that only these grid rows reach comes out as
// it does when every grid row is drawn.
template <class Surface>
void DrawDayGridRows(Surface& surface, const GridLayout& layout, int width, int height, int livedDays,
                     int firstRow, int endRow) {
    surface.FillSolidRect(0, 0, width, height, BackgroundColour);
    surface.SetPenColour(OutlineColour);
    const int first = firstRow * layout.cols;
    const int end = std::min(endRow * layout.cols, LifeSpanDays);
    const int firstRemaining = std::clamp(livedDays, first, std::max(first, end));
    DrawCells(surface, layout, first, firstRemaining, LivedColour);
    DrawCells(surface, layout, firstRemaining, end, RemainingColour);
}

}  // namespace orvane
