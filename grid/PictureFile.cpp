/*
 * Replaces a file by writing a sibling staging file and renaming it over the target. Both the
 * replacement and the later cleanup derive the staging name from the target alone, so they agree
 * on it.
 */
#include "grid/PictureFile.h"

#include "grid/FileOps.h"

namespace orvane {

FilePath StagingPath(const FilePath& target) {
    constexpr PathChar NewExtension[] = {'.', 'n', 'e', 'w', 0};
    const std::size_t nameStart = target.find_last_of(PathSeparators) + 1;  // 0 when there is no folder
    const std::size_t dot = target.rfind('.');
    // A dot before the name belongs to a folder and is ignored: "a.b/c" becomes "a.b/c.new", while
    // "a.b/c.bmp" loses its ".bmp".
    const std::size_t stemEnd = dot != FilePath::npos && dot >= nameStart ? dot : target.size();
    return target.substr(0, stemEnd) + NewExtension;
}

bool ReplaceFileContents(const FilePath& target, const std::vector<std::uint8_t>& bytes) {
    const FilePath staging = StagingPath(target);
    if (WriteWholeFile(staging, bytes.data(), bytes.size()) && RenameReplacing(staging, target)) {
        return true;
    }
    RemoveFile(staging);
    return false;
}

void RemoveStagingFile(const FilePath& target) { RemoveFile(StagingPath(target)); }

}  // namespace orvane
