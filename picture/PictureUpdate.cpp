#include "picture/PictureUpdate.h"

#include "grid/GridLayout.h"
#include "picture/DayGridFile.h"
#include "picture/PictureSeal.h"
#include "picture/PixelRows.h"

namespace orvane {
namespace {

// Every cell has pixels inside its outline, at least two rows of them: the
// rows that a new day turns are those inside the outlines.
bool CellsHaveInsides(const GridLayout& layout) { return layout.cellW >= 3 && layout.cellH >= 3; }

int GridRowOf(const GridLayout& layout, int cell) { return cell / layout.cols; }

// Rewrites the rows inside the outlines of the grid rows that turn when
// `shownDays` become `livedDays`.
bool RewriteNewlyLivedRows(FileInPlace& file, const BmpLayout& bmp, int shownDays, int livedDays) {
    PixelRows rows(bmp, livedDays);
    const GridLayout& layout = rows.Layout();
    for (int row = GridRowOf(layout, shownDays); row <= GridRowOf(layout, livedDays - 1); ++row) {
        for (int y = GridRowTop(layout, row) + 1; y < GridRowTop(layout, row + 1); ++y) {
            if (!file.WriteAt(bmp.RowOffset(y), rows.Row(y), bmp.RowSize())) return false;
        }
    }
    return true;
}

// Writes the bytes it is given over the file's, in order from its start.
class InPlaceSink final : public ByteSink {
public:
    explicit InPlaceSink(FileInPlace& file) : file_(file) {}

    bool Write(const std::uint8_t* data, std::size_t size) override {
        if (!file_.WriteAt(offset_, data, size)) return false;
        offset_ += size;
        return true;
    }

private:
    FileInPlace& file_;
    std::uint64_t offset_ = 0;
};

// The seal is off on the disk before `rewrite` changes a byte, and back on,
// for `livedDays`, only once all it wrote is there: a file cut short
// anywhere between is no day's grid.
template <class Rewrite>
bool RewriteUnderTheSeal(FileInPlace& file, int livedDays, Rewrite rewrite) {
    return file.SetLastWriteTime(UnsealedTime()) && file.Flush() && rewrite() && file.Flush() &&
           file.SetLastWriteTime(PictureSeal(livedDays)) && file.Flush();
}

}  // namespace

std::optional<PictureWrite> UpdateInPlace(FileInPlace& file, const BmpLayout& bmp, int livedDays) {
    const std::optional<int> shown = SealedDays(file, bmp);
    if (!shown || *shown > livedDays) return std::nullopt;
    if (*shown == livedDays) return PictureWrite::None;
    const GridLayout layout = ComputeGridLayout(bmp.Width(), bmp.Height());
    if (!CellsHaveInsides(layout)) return std::nullopt;
    const int gridRows = GridRowOf(layout, livedDays - 1) - GridRowOf(layout, *shown) + 1;
    if (2 * gridRows > layout.rows) return std::nullopt;
    if (!RewriteUnderTheSeal(file, livedDays, [&] { return RewriteNewlyLivedRows(file, bmp, *shown, livedDays); }))
        return std::nullopt;
    return PictureWrite::Rows;
}

bool RewriteInPlace(FileInPlace& file, const BmpLayout& bmp, int livedDays) {
    if (file.Size() != bmp.FileSize()) return false;
    InPlaceSink sink(file);
    return RewriteUnderTheSeal(file, livedDays, [&] {
        return DayGridFile(bmp.Width(), bmp.Height(), livedDays).WriteTo(sink);
    });
}

}  // namespace orvane
