/*
 * Builds and recognises the names of the pictures kept for monitors whose size is not the primary
 * screen's. SizedPicturePath puts a name together and StaleSizedFiles takes names apart by the
 * same pattern, so a change to the pattern has to be made on both sides. The code works on names
 * and sizes alone; the caller lists the folder and removes what is returned.
 */
#include "cycle/MonitorPictures.h"

#include <algorithm>
#include <optional>
#include <string>

#include "framework/PathName.h"

namespace orvane {
namespace {

FilePath Decimal(int value) {
    const std::string digits = std::to_string(value);
    return FilePath(digits.begin(), digits.end());
}

FilePath Ascii(const char* text) {
    const std::string ascii = text;
    // Copying character by character is enough for ASCII, whatever the width of FilePath's
    // characters.
    return FilePath(ascii.begin(), ascii.end());
}

// The positive decimal number at the start of `text`, and where it ends;
// nothing for no digit or a leading zero, which no sized name has.
std::optional<int> LeadingNumber(const FilePath& text, std::size_t& at) {
    const std::size_t start = at;
    long long value = 0;
    // Nine digits give at most 999999999, which fits an int. A tenth digit stays unread, and
    // SizeNamed then refuses the name because it expects an "x" or the extension there.
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 9)
        value = value * 10 + (text[at++] - '0');
    if (at == start || text[start] == '0') return std::nullopt;
    return static_cast<int>(value);
}

// The size in a sized picture's name or its staging file's, after the
// prefix: "1280x1024.bmp", "1280x1024.new".
std::optional<PictureSize> SizeNamed(const FilePath& rest, const FilePath& extension) {
    std::size_t at = 0;
    const std::optional<int> width = LeadingNumber(rest, at);
    if (!width || at >= rest.size() || rest[at++] != 'x') return std::nullopt;
    const std::optional<int> height = LeadingNumber(rest, at);
    if (!height) return std::nullopt;
    const FilePath tail = rest.substr(at);
    // The whole tail has to match, so "1280x1024 copy.bmp" is not taken for a sized picture.
    if (tail != extension && tail != Ascii(".new")) return std::nullopt;
    return PictureSize{*width, *height};
}

}  // namespace

FilePath SizedPicturePrefix(const FilePath& picture) {
    return WithoutExtension(FileNameOf(picture)) + Ascii("-");
}

FilePath SizedPicturePath(const FilePath& picture, PictureSize size) {
    const FilePath name = FileNameOf(picture);
    // Keeps the separator at its end, so the parts join without adding one.
    const FilePath folder = picture.substr(0, picture.size() - name.size());
    const FilePath extension = name.substr(WithoutExtension(name).size());
    return folder + SizedPicturePrefix(picture) + Decimal(size.width) + Ascii("x") + Decimal(size.height) + extension;
}

std::vector<PictureSize> OtherSizes(const std::vector<PictureSize>& monitors, PictureSize primary) {
    std::vector<PictureSize> sizes;
    for (const PictureSize size : monitors) {
        // With a primary of 1920x1080, monitors of 1920x1080, 1280x1024 and 1280x1024 give
        // 1280x1024 once.
        if (size != primary && std::find(sizes.begin(), sizes.end(), size) == sizes.end()) sizes.push_back(size);
    }
    return sizes;
}

std::vector<FilePath> StaleSizedFiles(const FilePath& picture, const std::vector<FilePath>& names,
                                      const std::vector<PictureSize>& kept) {
    const FilePath name = FileNameOf(picture);
    const FilePath extension = name.substr(WithoutExtension(name).size());
    const FilePath prefix = SizedPicturePrefix(picture);
    std::vector<FilePath> stale;
    for (const FilePath& candidate : names) {
        if (candidate.rfind(prefix, 0) != 0) continue;
        const std::optional<PictureSize> size = SizeNamed(candidate.substr(prefix.size()), extension);
        // The caller deletes these files, so a name that does not parse, such as "Orvane-old.bmp",
        // is left out. An empty `kept` makes every sized name stale.
        if (size && std::find(kept.begin(), kept.end(), *size) == kept.end()) stale.push_back(candidate);
    }
    return stale;
}

}  // namespace orvane
