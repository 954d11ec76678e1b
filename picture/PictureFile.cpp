#include "picture/PictureFile.h"

#include <utility>

#include "picture/DayGridFile.h"
#include "picture/FileOps.h"
#include "picture/PictureSeal.h"
#include "picture/PictureUpdate.h"

namespace orvane {
namespace {

// The staging file of one write: removed on the way out, whatever the way,
// unless it replaced the target.
class StagingFile {
public:
    explicit StagingFile(FilePath path) : path_(std::move(path)) {}
    ~StagingFile() {
        if (!moved_) RemoveFile(path_);
    }
    StagingFile(const StagingFile&) = delete;
    StagingFile& operator=(const StagingFile&) = delete;

    bool Write(const FileContents& contents, std::int64_t lastWrite) {
        return WriteWholeFile(path_, contents, lastWrite);
    }
    bool Replace(const FilePath& target) { return moved_ = RenameReplacing(path_, target); }

private:
    FilePath path_;
    bool moved_ = false;
};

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
    StagingFile staging(StagingPath(target));
    return staging.Write(contents, lastWrite) && staging.Replace(target);
}

PictureWrite MakePictureCurrent(const FilePath& target, int width, int height, int livedDays) {
    const BmpLayout bmp(width, height);
    // Closed before a whole write replaces it.
    if (const std::unique_ptr<FileInPlace> file = OpenInPlace(target)) {
        if (const std::optional<PictureWrite> updated = UpdateInPlace(*file, bmp, livedDays)) return *updated;
    }
    return ReplaceFileContents(target, DayGridFile(width, height, livedDays), PictureSeal(livedDays))
               ? PictureWrite::Whole
               : PictureWrite::Failed;
}

void RemoveStagingFile(const FilePath& target) { RemoveFile(StagingPath(target)); }

}  // namespace orvane
