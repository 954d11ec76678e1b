#include "picture/PictureFile.h"

#include <utility>

#include "files/FileOps.h"
#include "framework/PathName.h"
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

// Writes `contents` whole to the staging file and puts it in the target's
// place: nothing when done, what stood in the way otherwise.
std::optional<FileFault> StageAndReplace(const FilePath& target, const FileContents& contents, std::int64_t lastWrite) {
    const FilePath stagingPath = StagingPath(target);
    StagingFile staging(stagingPath);
    if (!staging.Write(contents, lastWrite)) return LastFileFault(stagingPath);
    if (!RenameReplacing(stagingPath, target)) return LastFileFault(target);
    return std::nullopt;
}

// Whether the volume has room for a staging file of `size` bytes and the
// room a write leaves free; yes when the system cannot tell.
bool RoomFor(const FilePath& target, std::uint64_t size) {
    const std::optional<std::uint64_t> free = FreeSpaceFor(target);
    return !free || *free >= size + RoomLeftFree;
}

// Puts the staged picture in the target's place, or writes it whole through
// the staging file where the volume has the room: nothing when done.
std::optional<FileFault> StageWhole(const FilePath& target, const BmpLayout& bmp, int livedDays) {
    if (StagedAlready(target, bmp, livedDays)) {
        if (RenameReplacing(StagingPath(target), target)) return std::nullopt;
        return LastFileFault(target);
    }
    if (!RoomFor(target, bmp.FileSize())) return FileFault::NoRoom;
    return StageAndReplace(target, DayGridFile(bmp.Width(), bmp.Height(), livedDays), PictureSeal(livedDays));
}

// Writes the picture whole, or puts the staged one in its place; where
// neither replaces it, writes it over the file in place.
PictureMade WriteWhole(const FilePath& target, const BmpLayout& bmp, int livedDays) {
    std::optional<FileFault> fault = StageWhole(target, bmp, livedDays);
    if (!fault) return {PictureWrite::Whole};
    if (const std::unique_ptr<FileInPlace> file = OpenInPlace(target)) {
        if (RewriteInPlace(*file, bmp, livedDays)) {
            // A staged picture that could not replace it is no longer needed.
            RemoveStagingFile(target);
            return {PictureWrite::Whole};
        }
    } else {
        // A picture that cannot be opened is what stands in the way itself
        // (held open by another program, read-only): its own fault tells so
        // better than a replace refused.
        const FileFault opening = LastFileFault(target);
        if (IdentifyRegularFile(target)) fault = opening;
    }
    return {PictureWrite::Failed, *fault};
}

}  // namespace

FilePath StagingPath(const FilePath& target) {
    constexpr PathChar NewExtension[] = {'.', 'n', 'e', 'w', 0};
    const FilePath name = FileNameOf(target);
    return target.substr(0, target.size() - name.size()) + WithoutExtension(name) + NewExtension;
}

bool ReplaceFileContents(const FilePath& target, const FileContents& contents, std::int64_t lastWrite) {
    return !StageAndReplace(target, contents, lastWrite);
}

PictureMade MakePictureCurrent(const FilePath& target, int width, int height, int livedDays) {
    const BmpLayout bmp(width, height);
    // Closed before a whole write replaces it.
    if (const std::unique_ptr<FileInPlace> file = OpenInPlace(target)) {
        if (const std::optional<PictureWrite> updated = UpdateInPlace(*file, bmp, livedDays)) return {*updated};
    }
    return WriteWhole(target, bmp, livedDays);
}

PictureMade CheckPictureWhole(const FilePath& target, int width, int height, int livedDays) {
    const BmpLayout bmp(width, height);
    {
        // Closed before a whole write replaces it.
        const std::unique_ptr<FileInPlace> file = OpenInPlace(target);
        if (file && HoldsDayGrid(*file, bmp, livedDays)) return {PictureWrite::None};
    }
    return WriteWhole(target, bmp, livedDays);
}

void RemoveStagingFile(const FilePath& target) { RemoveFile(StagingPath(target)); }

}  // namespace orvane
