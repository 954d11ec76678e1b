#pragma once

#include "grid/Colours.h"
#include "grid/DayCount.h"
#include "grid/GridLayout.h"

namespace orvane {

inline Rgb CellColour(int index, int livedDays) { return index < livedDays ? LivedColour : RemainingColour; }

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

// Draws the day grid on any surface that offers FillSolidRect, SetPenColour,
// MoveTo and LineTo with GDI's pixel rules: one pixel row of the picture
// (grid/RowSurface.h), the tests' whole picture in memory, the platform's
// device context in the tests that prove them alike.
// Each cell is filled after its left and upper neighbours were outlined, so a
// fill paints over their shared edges and the cell's own outline redraws them.
template <class Surface>
void DrawDayGrid(Surface& surface, int width, int height, int livedDays) {
    const GridLayout layout = ComputeGridLayout(width, height);
    surface.FillSolidRect(0, 0, width, height, BackgroundColour);
    surface.SetPenColour(OutlineColour);
    for (int i = 0; i < LifeSpanDays; ++i) {
        DrawCell(surface, CellRectangle(layout, i), CellColour(i, livedDays));
    }
}

}  // namespace orvane
