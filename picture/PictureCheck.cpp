#include "picture/PictureCheck.h"

#include <cstring>
#include <vector>

#include "picture/DayGridFile.h"
#include "picture/PictureSeal.h"

namespace orvane {
namespace {

// Compares the bytes it is given with the file's next ones; fails at the
// first that differs, or where the file ends first.
class ComparingSink final : public ByteSink {
public:
    explicit ComparingSink(FileInPlace& file) : file_(file) {}

    bool Write(const std::uint8_t* data, std::size_t size) override {
        if (size > file_.Size() - compared_) return false;
        read_.resize(size);
        if (!file_.ReadAt(compared_, read_.data(), size) || std::memcmp(read_.data(), data, size) != 0)
            return false;
        compared_ += size;
        return true;
    }

    std::uint64_t Compared() const { return compared_; }

private:
    FileInPlace& file_;
    std::vector<std::uint8_t> read_;
    std::uint64_t compared_ = 0;
};

}  // namespace

bool HoldsDayGrid(FileInPlace& file, const BmpLayout& bmp, int livedDays) {
    if (SealedDays(file, bmp) != livedDays) return false;
    ComparingSink sink(file);
    return DayGridFile(bmp.Width(), bmp.Height(), livedDays).WriteTo(sink) && sink.Compared() == file.Size();
}

}  // namespace orvane
