#include "grid/DayGridFile.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <vector>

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

// The last three pixel rows drawn, with their keys. Rows come in runs of one
// key, and the runs of two or three keys repeat from one grid row to the next.
class RecentRows {
public:
    explicit RecentRows(std::size_t rowSize) {
        for (Entry& entry : entries_) entry.pixels.assign(rowSize, 0);  // the padding stays zero
    }

    // The pixels of a row with `key`, or nothing when none is kept.
    const std::uint8_t* Find(const PixelRowKey& key) const {
        for (const Entry& entry : entries_)
            if (entry.used && entry.key == key) return entry.pixels.data();
        return nullptr;
    }

    // Where to draw a row with `key`, in place of the row kept longest.
    std::uint8_t* Replace(const PixelRowKey& key) {
        Entry& entry = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        entry.used = true;
        entry.key = key;
        return entry.pixels.data();
    }

private:
    struct Entry {
        bool used = false;
        PixelRowKey key;
        std::vector<std::uint8_t> pixels;
    };
    std::array<Entry, 3> entries_;
    std::size_t next_ = 0;
};

// Gathers bytes into blocks of a fixed size for the sink: a few large writes
// rather than one per row, each starting and ending on a 128 KB boundary of
// the file (rows run on from one block into the next). Such a write fills
// whole pages of the system's file cache, large pages included, and costs
// little more than its share of one write of the whole file; blocks of whole
// rows, whose edges fall anywhere in a page, made a cycle 10 to 20% slower.
// A block and the three kept rows of a picture 7680 pixels wide stay under
// 256 KB.
class BlockWriter {
public:
    explicit BlockWriter(ByteSink& sink) : sink_(sink), block_(BlockBytes) {}

    bool Append(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            const std::size_t taken = std::min(size, block_.size() - used_);
            std::memcpy(block_.data() + used_, data, taken);
            used_ += taken;
            data += taken;
            size -= taken;
            if (used_ == block_.size() && !Flush()) return false;
        }
        return true;
    }

    bool Flush() {
        const bool written = sink_.Write(block_.data(), used_);
        used_ = 0;
        return written;
    }

private:
    static constexpr std::size_t BlockBytes = 128 * 1024;
    ByteSink& sink_;
    std::vector<std::uint8_t> block_;
    std::size_t used_ = 0;
};

}  // namespace

DayGridFile::DayGridFile(int width, int height, int livedDays)
    : bmp_(width, height), livedDays_(livedDays) {}

bool DayGridFile::WriteTo(ByteSink& sink) const {
    const int width = bmp_.Width();
    const int height = bmp_.Height();
    const GridLayout layout = ComputeGridLayout(width, height);
    const std::vector<CellRect> columns = FirstGridRow(layout);

    BlockWriter out(sink);
    const auto header = bmp_.Header();
    if (!out.Append(header.data(), header.size())) return false;

    // The file holds the bottom pixel row first. Grid rows firstGridRow up
    // to endGridRow reach pixel row y; edges only go down from one grid row
    // to the next, so going up the picture both only move backwards.
    int firstGridRow = layout.rows;
    int endGridRow = layout.rows;
    RecentRows recent(bmp_.RowSize());
    PixelRowKey key;
    for (int y = height - 1; y >= 0; --y) {
        while (firstGridRow > 0 && GridRowAt(layout, firstGridRow - 1).bottom >= y) --firstGridRow;
        while (endGridRow > 0 && GridRowAt(layout, endGridRow - 1).top > y) --endGridRow;

        KeyOfPixelRow(layout, y, firstGridRow, endGridRow, livedDays_, key);
        const std::uint8_t* pixels = recent.Find(key);
        if (pixels == nullptr) {
            std::uint8_t* drawn = recent.Replace(key);
            DrawPixelRow(drawn, width, height, y, layout, columns, firstGridRow, endGridRow, livedDays_);
            pixels = drawn;
        }
        if (!out.Append(pixels, bmp_.RowSize())) return false;
    }
    return out.Flush();
}

}  // namespace orvane
