/*
 * Streams the picture to a sink: the header first, then each pixel row from PixelRows, all
 * gathered in one fixed buffer. A failed write stops the work and comes back as false.
 */
#include "picture/DayGridFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "picture/PixelRows.h"

namespace orvane {
namespace {

// Gathers the file's bytes into writes of 64 KB: a few large writes rather
// than one per row.
class BufferedSink {
public:
    explicit BufferedSink(ByteSink& sink) : sink_(sink), buffer_(BufferBytes) {}

    // A full buffer is flushed at once, so each pass of the loop finds room and takes at least one
    // byte. Data larger than the room left is split across writes.
    bool Append(const std::uint8_t* data, std::size_t size) {
        while (size > 0) {
            const std::size_t taken = std::min(size, buffer_.size() - used_);
            std::memcpy(buffer_.data() + used_, data, taken);
            used_ += taken;
            data += taken;
            size -= taken;
            if (used_ == buffer_.size() && !Flush()) return false;
        }
        return true;
    }

    bool Flush() {
        const bool written = sink_.Write(buffer_.data(), used_);
        used_ = 0;
        return written;
    }

private:
    static constexpr std::size_t BufferBytes = 64 * 1024;
    ByteSink& sink_;
    std::vector<std::uint8_t> buffer_;
    std::size_t used_ = 0;
};

}  // namespace

DayGridFile::DayGridFile(int width, int height, int livedDays) : bmp_(width, height), livedDays_(livedDays) {}

bool DayGridFile::WriteTo(ByteSink& sink) const {
    BufferedSink out(sink);
    const auto header = bmp_.Header();
    if (!out.Append(header.data(), header.size())) return false;
    // The file holds the bottom pixel row first.
    PixelRows rows(bmp_, livedDays_);
    for (int y = bmp_.Height() - 1; y >= 0; --y) {
        if (!out.Append(rows.Row(y), bmp_.RowSize())) return false;
    }
    // Sends the last, partly filled buffer, without which the file would lose its end. It passes
    // zero bytes when the total is a multiple of 64 KB.
    return out.Flush();
}

}  // namespace orvane
