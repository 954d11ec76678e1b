#include "picture/PictureUpdate.h"

#include <array>

#include "grid/DayCount.h"
#include "grid/GridLayout.h"
#include "picture/PixelRows.h"

namespace orvane {
namespace {

// Every cell has pixels inside its outline, at least two rows of them, so
// that its first and last rows inside differ.
bool CellsTell(const GridLayout& layout) { return layout.cellW >= 3 && layout.cellH >= 3; }

// A cell tells whether it is lived by the middle of its first pixel row
// inside the outline; the middle of its last row inside is the first pixel
// that a rewrite of its grid row writes. The colour's number there (as in
// GridColours), or -1 when it cannot be read.
int NumberInside(FileInPlace& file, const BmpLayout& bmp, const GridLayout& layout, int cell, bool lastRow) {
    const CellRect r = CellRectangle(layout, cell);
    const int x = (r.left + r.right) / 2;
    const int y = lastRow ? r.bottom - 1 : r.top + 1;
    std::uint8_t pair = 0;
    if (!file.ReadAt(bmp.RowOffset(y) + static_cast<std::size_t>(x) / 2, &pair, 1)) return -1;
    return BmpLayout::NumberIn(pair, x);
}

constexpr int Lived = GridColourNumber(LivedColour);
constexpr int Remaining = GridColourNumber(RemainingColour);

int GridRowOf(const GridLayout& layout, int cell) { return cell / layout.cols; }

// The lived days the file shows, as UpdateInPlace reads them.
std::optional<int> LivedDaysShown(FileInPlace& file, const BmpLayout& bmp, const GridLayout& layout) {
    if (file.Size() != bmp.FileSize() || !CellsTell(layout)) return std::nullopt;
    std::array<std::uint8_t, BmpLayout::HeaderSize> header{};
    if (!file.ReadAt(0, header.data(), header.size()) || header != bmp.Header()) return std::nullopt;

    // The first cell that is not lived.
    int low = 0;
    int high = LifeSpanDays;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const int number = NumberInside(file, bmp, layout, middle, false);
        if (number == Lived) {
            low = middle + 1;
        } else if (number == Remaining) {
            high = middle;
        } else {
            return std::nullopt;
        }
    }
    if (low == LifeSpanDays) return low;
    return NumberInside(file, bmp, layout, low, true) == Remaining ? std::optional<int>(low) : std::nullopt;
}

// Rewrites the rows that turn when `shownDays` become `livedDays`, as
// UpdateInPlace tells.
bool RewriteNewlyLivedRows(FileInPlace& file, const BmpLayout& bmp, int shownDays, int livedDays) {
    PixelRows rows(bmp, livedDays);
    const GridLayout& layout = rows.Layout();
    for (int row = GridRowOf(layout, shownDays); row <= GridRowOf(layout, livedDays - 1); ++row) {
        for (int y = GridRowTop(layout, row + 1) - 1; y > GridRowTop(layout, row); --y) {
            if (!file.WriteAt(bmp.RowOffset(y), rows.Row(y), bmp.RowSize())) return false;
        }
    }
    return file.Flush();
}

}  // namespace

std::optional<PictureWrite> UpdateInPlace(FileInPlace& file, const BmpLayout& bmp, int livedDays) {
    const GridLayout layout = ComputeGridLayout(bmp.Width(), bmp.Height());
    const std::optional<int> shown = LivedDaysShown(file, bmp, layout);
    if (!shown || *shown > livedDays) return std::nullopt;
    if (*shown == livedDays) return PictureWrite::None;
    const int gridRows = GridRowOf(layout, livedDays - 1) - GridRowOf(layout, *shown) + 1;
    if (2 * gridRows > layout.rows) return std::nullopt;
    if (!RewriteNewlyLivedRows(file, bmp, *shown, livedDays)) return std::nullopt;
    return PictureWrite::Rows;
}

}  // namespace orvane
