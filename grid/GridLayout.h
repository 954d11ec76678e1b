#pragma once

namespace orvane {

// How LifeSpanDays cells fill an image: as square as the image allows,
// cols x rows >= LifeSpanDays > cols x (rows - 1).
struct GridLayout {
    int cols = 0;
    int rows = 0;
    double cellW = 0;
    double cellH = 0;
    double offX = 0;
    double offY = 0;
};

// Half-open pixel rectangle: left <= x < right, top <= y < bottom.
struct CellRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// width and height must be positive.
GridLayout ComputeGridLayout(int width, int height);

// The rectangle of cell `index` (0-based, reading order), edges truncated
// toward zero so that neighbours share their edge coordinates.
CellRect CellRectangle(const GridLayout& layout, int index);

// The top edge of grid row `row`, for 0 <= row <= rows: the top of its
// cells, the bottom of the row above; row `rows` is the last one's bottom.
int GridRowTop(const GridLayout& layout, int row);

// Grid rows first up to end (none when they are equal).
struct GridRowRange {
    int first = 0;
    int end = 0;
};

// The grid rows whose cells reach pixel row y: those whose top edge is at
// or above it and whose bottom edge is at or below it.
GridRowRange GridRowsReaching(const GridLayout& layout, int y);

}  // namespace orvane
