#include "picture/PictureUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "grid/DayCount.h"
#include "grid/GridLayout.h"
#include "picture/DayGridFile.h"
#include "tests/support/CollectingSink.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WholeFile(int width, int height, int livedDays) {
    CollectingSink sink;
    EXPECT_TRUE(DayGridFile(width, height, livedDays).WriteTo(sink));
    return sink.bytes;
}

// A file in memory that counts what is read and written, and that can die
// like a process killed while it writes: the write numbered `diesAt` (from
// 1) puts down only the first half of its bytes, and nothing is read or
// written after it.
class MemoryFile final : public FileInPlace {
public:
    explicit MemoryFile(Bytes& bytes) : FileInPlace(bytes.size()), bytes_(bytes) {}

    bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
        if (dead_ || offset + size > bytes_.size()) return false;
        std::memcpy(data, bytes_.data() + offset, size);
        bytesRead += size;
        return true;
    }
    bool WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override {
        if (dead_ || offset + size > bytes_.size()) return false;
        ++writes;
        if (writes == diesAt) {
            dead_ = true;
            size /= 2;
        }
        std::memcpy(bytes_.data() + offset, data, size);
        bytesWritten += size;
        lowest = std::min<std::uint64_t>(lowest, offset);
        highest = std::max<std::uint64_t>(highest, offset + size);
        return !dead_;
    }
    bool Flush() override { return !dead_; }

    std::size_t diesAt = 0;
    std::size_t writes = 0;
    std::size_t bytesRead = 0;
    std::size_t bytesWritten = 0;
    std::uint64_t lowest = UINT64_MAX;
    std::uint64_t highest = 0;

private:
    Bytes& bytes_;
    bool dead_ = false;
};

// What UpdateInPlace does to a copy of `bytes`, and what it wrote.
struct Update {
    std::optional<PictureWrite> result;
    std::size_t bytesWritten = 0;
    std::size_t bytesRead = 0;
};

Update UpdateCopy(Bytes bytes, int width, int height, int livedDays) {
    MemoryFile file(bytes);
    const std::optional<PictureWrite> result = UpdateInPlace(file, BmpLayout(width, height), livedDays);
    return Update{result, file.bytesWritten, file.bytesRead};
}

// What the next runner makes of the file: in place when it can, else the
// whole file of the day.
void NextRunner(Bytes& bytes, int width, int height, int livedDays) {
    MemoryFile file(bytes);
    if (!UpdateInPlace(file, BmpLayout(width, height), livedDays)) bytes = WholeFile(width, height, livedDays);
}

// The file of each day, read back: written to for the next day only.
TEST(UpdateInPlaceTest, ReadsTheDaysTheFileShowsFromAFewBytes) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1366, 768}, {1080, 1920}, {3840, 2160}}) {
        for (const int lived : {0, 1, 219, 220, 221, 16519, LifeSpanDays - 1, LifeSpanDays}) {
            SCOPED_TRACE(testing::Message() << width << 'x' << height << ", " << lived << " lived");
            const Bytes bytes = WholeFile(width, height, lived);
            const Update today = UpdateCopy(bytes, width, height, lived);
            EXPECT_EQ(today.result, PictureWrite::None);
            EXPECT_EQ(today.bytesWritten, 0u);
            EXPECT_LE(today.bytesRead, 100u);
            if (lived < LifeSpanDays) {
                EXPECT_EQ(UpdateCopy(bytes, width, height, lived + 1).result, PictureWrite::Rows);
            }
            if (lived > 0) {
                EXPECT_EQ(UpdateCopy(bytes, width, height, lived - 1).result, std::nullopt);
            }
        }
    }
}

TEST(UpdateInPlaceTest, LeavesAFileThatIsNotTheGridOfThisSizeAlone) {
    const Bytes grid = WholeFile(1920, 1080, 16519);
    const struct {
        const char* name;
        void (*change)(Bytes&);
    } cases[] = {
        {"24 bits a pixel", [](Bytes& b) { b[28] = 24; }},
        {"another palette", [](Bytes& b) { b[70 - 1 - 4] = 254; }},
        {"a byte short", [](Bytes& b) { b.pop_back(); }},
        {"a byte more", [](Bytes& b) { b.push_back(0); }},
        {"empty", [](Bytes& b) { b.clear(); }},
        {"a cell of the outline's colour",
         [](Bytes& b) { std::fill(b.begin() + 70, b.end(), std::uint8_t{0x33}); }},
    };
    for (const auto& c : cases) {
        Bytes changed = grid;
        c.change(changed);
        const Update update = UpdateCopy(changed, 1920, 1080, 16520);
        EXPECT_EQ(update.result, std::nullopt) << c.name;
        EXPECT_EQ(update.bytesWritten, 0u) << c.name;
    }
    EXPECT_EQ(UpdateCopy(grid, 1080, 1920, 16520).result, std::nullopt) << "another size";
    EXPECT_EQ(UpdateCopy(grid, 1920, 1080, 16520).result, PictureWrite::Rows);
    // Cells under three pixels: no pixel inside tells reliably.
    EXPECT_EQ(UpdateCopy(WholeFile(640, 360, 100), 640, 360, 100).result, std::nullopt);
}

TEST(UpdateInPlaceTest, WritesNothingForTodaysPictureAndTheRowsOfNewDaysOtherwise) {
    constexpr int Width = 1920;
    constexpr int Height = 1080;
    const BmpLayout bmp(Width, Height);
    const GridLayout layout = ComputeGridLayout(Width, Height);

    Bytes today = WholeFile(Width, Height, 16519);
    MemoryFile current(today);
    EXPECT_EQ(UpdateInPlace(current, bmp, 16519), PictureWrite::None);
    EXPECT_EQ(current.bytesWritten, 0u);

    const struct {
        int shown, lived;
    } days[] = {{16518, 16519}, {16512, 16519}, {16499, 16501}, {0, 1}, {LifeSpanDays - 1, LifeSpanDays}};
    for (const auto& d : days) {
        SCOPED_TRACE(testing::Message() << d.shown << " to " << d.lived);
        Bytes bytes = WholeFile(Width, Height, d.shown);
        MemoryFile file(bytes);
        EXPECT_EQ(UpdateInPlace(file, bmp, d.lived), PictureWrite::Rows);
        EXPECT_TRUE(bytes == WholeFile(Width, Height, d.lived)) << "not the picture of the day";
        // Only the rows inside the outlines of the grid rows that turned.
        const int firstRow = d.shown / layout.cols;
        const int lastRow = (d.lived - 1) / layout.cols;
        EXPECT_GE(file.lowest, bmp.RowOffset(GridRowTop(layout, lastRow + 1) - 1));
        EXPECT_LE(file.highest, bmp.RowOffset(GridRowTop(layout, firstRow) + 1) + bmp.RowSize());
        EXPECT_LE(file.bytesWritten, static_cast<std::size_t>(lastRow - firstRow + 1) * 9 * bmp.RowSize());
        EXPECT_LE(file.bytesRead, 100u);
    }
}

TEST(UpdateInPlaceTest, LeavesToAWholeWriteWhatItCannotDoInPlace) {
    const BmpLayout bmp(1920, 1080);
    const struct {
        const char* name;
        int shown, lived;
    } cases[] = {
        {"fewer days than the file shows", 16519, 16518},
        {"more than half the grid rows", 0, 16519},
    };
    for (const auto& c : cases) {
        Bytes bytes = WholeFile(1920, 1080, c.shown);
        const Bytes before = bytes;
        MemoryFile file(bytes);
        EXPECT_EQ(UpdateInPlace(file, bmp, c.lived), std::nullopt) << c.name;
        EXPECT_TRUE(bytes == before) << c.name << ": written";
    }
}

// A runner killed at every write of a day change, halfway through that
// write, leaves a file that the next runner makes exactly the picture of
// the day, on that day or the next: in place, or whole where the kill left
// a grid row half written.
TEST(UpdateInPlaceTest, AKillAtAnyWriteLeavesAFileTheNextRunnerMakesExact) {
    constexpr int Width = 7680;
    constexpr int Height = 4320;
    const BmpLayout bmp(Width, Height);
    const struct {
        int shown, lived;
    } changes[] = {{16518, 16519}, {16495, 16505}};  // in one grid row; across two
    for (const auto& change : changes) {
        const Bytes before = WholeFile(Width, Height, change.shown);
        std::size_t writes = 0;
        {
            Bytes bytes = before;
            MemoryFile file(bytes);
            ASSERT_EQ(UpdateInPlace(file, bmp, change.lived), PictureWrite::Rows);
            writes = file.writes;
        }
        for (const int nextDay : {change.lived, change.lived + 1}) {
            const Bytes expected = WholeFile(Width, Height, nextDay);
            for (std::size_t diesAt = 1; diesAt <= writes; ++diesAt) {
                SCOPED_TRACE(testing::Message() << change.shown << " to " << change.lived << ", killed at write "
                                                << diesAt << " of " << writes << ", next runner on " << nextDay);
                Bytes bytes = before;
                MemoryFile dying(bytes);
                dying.diesAt = diesAt;
                EXPECT_EQ(UpdateInPlace(dying, bmp, change.lived), std::nullopt);
                NextRunner(bytes, Width, Height, nextDay);
                ASSERT_TRUE(bytes == expected) << "the picture is not exact";
            }
        }
    }
}

}  // namespace
}  // namespace orvane
