#include "picture/PictureFile.h"

#include <utility>

#include "files/FileOps.h"
#include "picture/DayGridFile.h"
#include "picture/PictureCheck.h"
#include "picture/PictureSeal.h"
#include "picture/PictureUpdate.h"

namespace orvane {
namespace {

// The staging file of one write: removed on the way out, whatever the way,
// unless it was written whole (it then replaced the target, or waits for
// the next try).
class StagingFile {
public:
    explicit StagingFile(FilePath path) : path_(std::move(path)) {}
    ~StagingFile() {
        if (!whole_) RemoveFile(path_);
    }
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    bool Write(const FileContents& contents, std::int64_t lastWrite) {
        return whole_ = WriteWholeFile(path_, contents, lastWrite);
    }

private:
    FilePath path_;
    bool whole_ = false;
};

// Whether the staging file beside `target` is the day grid of `livedDays`
// in this size, sealed, as a replace that failed leaves it: read whole,
// since it replaces the picture as it is.
bool StagedAlready(const FilePath& target, const BmpLayout& bmp, int livedDays) {
    const std::unique_ptr<FileInPlace> staged = OpenInPlace(StagingPath(target));
    return staged && HoldsDayGrid(*staged, bmp, livedDays);
}

// Writes the picture whole, or puts the staged one in its place.
PictureWrite WriteWhole(const FilePath& target, const BmpLayout& bmp, int livedDays) {
    const bool replaced =
        StagedAlready(target, bmp, livedDays)
            ? RenameReplacing(StagingPath(target), target)
            : ReplaceFileContents(target, DayGridFile(bmp.Width(), bmp.Height(), livedDays), PictureSeal(livedDays));
    return replaced ? PictureWrite::Whole : PictureWrite::Failed;
}

}  // namespace

FilePath StagingPath(const FilePath& target) {
    constexpr PathChar NewExtension[] = {'.', 'n', 'e', 'w', 0};
    const std::size_t nameStart = target.find_last_of(PathSeparators) + 1;  // 0 when there is no folder
    const std::size_t dot = target.rfind('.');
    const std::size_t stemEnd = dot != FilePath::npos && dot >= nameStart ? dot : target.size();
    FilePath staging(target, 0, stemEnd);
    staging += NewExtension;
    return staging;
}

bool ReplaceFileContents(const FilePath& target, const FileContents& contents, std::int64_t lastWrite) {
    const FilePath stagingPath = StagingPath(target);
    StagingFile staging(stagingPath);
    return staging.Write(contents, lastWrite) && RenameReplacing(stagingPath, target);
}

PictureWrite MakePictureCurrent(const FilePath& target, int width, int height, int livedDays) {
    const BmpLayout bmp(width, height);
    // Closed before a whole write replaces it.
    if (const std::unique_ptr<FileInPlace> file = OpenInPlace(target)) {
        if (const std::optional<PictureWrite> updated = UpdateInPlace(*file, bmp, livedDays)) return *updated;
    }
    return WriteWhole(target, bmp, livedDays);
}

PictureWrite CheckPictureWhole(const FilePath& target, int width, int height, int livedDays) {
    const BmpLayout bmp(width, height);
    {
        // Closed before a whole write replaces it.
        const std::unique_ptr<FileInPlace> file = OpenInPlace(target);
        if (file && HoldsDayGrid(*file, bmp, livedDays)) return PictureWrite::None;
    }
    return WriteWhole(target, bmp, livedDays);
}

void RemoveStagingFile(const FilePath& target) { RemoveFile(StagingPath(target)); }

}  // namespace orvane
