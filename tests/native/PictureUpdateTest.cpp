#include "picture/PictureUpdate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "grid/DayCount.h"
#include "grid/GridLayout.h"
#include "picture/DayGridFile.h"
#include "picture/PictureSeal.h"
#include "tests/support/CollectingSink.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes WholeFile(int width, int height, int livedDays) {
    CollectingSink sink;
    EXPECT_TRUE(DayGridFile(width, height, livedDays).WriteTo(sink));
    return sink.bytes;
}

// A file's bytes and its last-write time, as a disk holds them.
struct StoredFile {
    Bytes bytes;
    std::optional<std::int64_t> lastWrite;  // nothing: not a whole second
};

// The runner's whole write of the day grid.
StoredFile SealedGrid(int width, int height, int livedDays) {
    return StoredFile{WholeFile(width, height, livedDays), PictureSeal(livedDays)};
}

// One thing done to a file: its bytes written from `offset`, its last-write
// time set, or a flush.
struct Operation {
    enum Kind { Write, SetTime, Flush } kind;
    std::uint64_t offset = 0;
    Bytes data;
    std::int64_t time = 0;
};

// A file in memory that counts what is read and written and keeps, in
// order, every operation done to it.
class MemoryFile final : public FileInPlace {
public:
    explicit MemoryFile(StoredFile& file) : FileInPlace(file.bytes.size()), file_(file) {}

    bool ReadAt(std::uint64_t offset, std::uint8_t* data, std::size_t size) override {
        if (offset + size > file_.bytes.size()) return false;
        std::memcpy(data, file_.bytes.data() + offset, size);
        bytesRead += size;
        return true;
    }
    bool WriteAt(std::uint64_t offset, const std::uint8_t* data, std::size_t size) override {
        if (offset + size > file_.bytes.size()) return false;
        std::memcpy(file_.bytes.data() + offset, data, size);
        operations.push_back(Operation{Operation::Write, offset, Bytes(data, data + size), 0});
        bytesWritten += size;
        lowest = std::min<std::uint64_t>(lowest, offset);
        highest = std::max<std::uint64_t>(highest, offset + size);
        return true;
    }
    std::optional<std::int64_t> LastWriteTime() override { return file_.lastWrite; }
    bool SetLastWriteTime(std::int64_t lastWrite) override {
        file_.lastWrite = lastWrite;
        operations.push_back(Operation{Operation::SetTime, 0, {}, lastWrite});
        return true;
    }
    bool Flush() override {
        operations.push_back(Operation{Operation::Flush, 0, {}, 0});
        return true;
    }

    std::vector<Operation> operations;
    std::size_t bytesRead = 0;
    std::size_t bytesWritten = 0;
    std::uint64_t lowest = UINT64_MAX;
    std::uint64_t highest = 0;

private:
    StoredFile& file_;
};

// What UpdateInPlace does to a copy of `file`, and what it wrote.
struct Update {
    std::optional<PictureWrite> result;
    std::size_t bytesWritten = 0;
    std::size_t bytesRead = 0;
};

Update UpdateCopy(StoredFile file, int width, int height, int livedDays) {
    MemoryFile memory(file);
    const std::optional<PictureWrite> result = UpdateInPlace(memory, BmpLayout(width, height), livedDays);
    return Update{result, memory.bytesWritten, memory.bytesRead};
}

// The file of each day, read back: written to for the next day only.
TEST(UpdateInPlaceTest, TellsTheDaysTheFileShowsFromItsSealAndHeader) {
    for (const auto& [width, height] : {std::pair{1920, 1080}, {1366, 768}, {1080, 1920}, {3840, 2160}}) {
        for (const int lived : {0, 1, 219, 220, 221, 16519, LifeSpanDays - 1, LifeSpanDays}) {
            SCOPED_TRACE(testing::Message() << width << 'x' << height << ", " << lived << " lived");
            const StoredFile file = SealedGrid(width, height, lived);
            const Update today = UpdateCopy(file, width, height, lived);
            EXPECT_EQ(today.result, PictureWrite::None);
            EXPECT_EQ(today.bytesWritten, 0u);
            EXPECT_LE(today.bytesRead, 100u);
            if (lived < LifeSpanDays) {
                EXPECT_EQ(UpdateCopy(file, width, height, lived + 1).result, PictureWrite::Rows);
            }
            if (lived > 0) {
                EXPECT_EQ(UpdateCopy(file, width, height, lived - 1).result, std::nullopt);
            }
        }
    }
}

// Whatever its pixels show: a file that is not sealed, or not the grid's
// file of this size, is written whole.
TEST(UpdateInPlaceTest, LeavesAFileThatIsNotSealedAsTheGridOfThisSizeAlone) {
    const StoredFile grid = SealedGrid(1920, 1080, 16519);
    const struct {
        const char* name;
        void (*change)(StoredFile&);
    } cases[] = {
        {"24 bits a pixel", [](StoredFile& f) { f.bytes[28] = 24; }},
        {"another palette", [](StoredFile& f) { f.bytes[70 - 1 - 4] = 254; }},
        {"a byte short", [](StoredFile& f) { f.bytes.pop_back(); }},
        {"a byte more", [](StoredFile& f) { f.bytes.push_back(0); }},
        {"empty", [](StoredFile& f) { f.bytes.clear(); }},
        {"written by another program", [](StoredFile& f) { f.lastWrite = 1798000000; }},
        {"last written at no whole second", [](StoredFile& f) { f.lastWrite = std::nullopt; }},
        {"left while rewritten in place", [](StoredFile& f) { f.lastWrite = UnsealedTime(); }},
        {"a second after a seal", [](StoredFile& f) { f.lastWrite = PictureSeal(16519) + 1; }},
        {"sealed for a day past the grid", [](StoredFile& f) { f.lastWrite = PictureSeal(LifeSpanDays + 1); }},
    };
    for (const auto& c : cases) {
        StoredFile changed = grid;
        c.change(changed);
        const Update update = UpdateCopy(changed, 1920, 1080, 16520);
        EXPECT_EQ(update.result, std::nullopt) << c.name;
        EXPECT_EQ(update.bytesWritten, 0u) << c.name;
    }
    EXPECT_EQ(UpdateCopy(grid, 1080, 1920, 16520).result, std::nullopt) << "another size";
    EXPECT_EQ(UpdateCopy(grid, 1920, 1080, 16520).result, PictureWrite::Rows);
}

TEST(UpdateInPlaceTest, WritesNothingForTodaysPictureAndTheRowsOfNewDaysOtherwise) {
    constexpr int Width = 1920;
    constexpr int Height = 1080;
    const BmpLayout bmp(Width, Height);
    const GridLayout layout = ComputeGridLayout(Width, Height);

    const struct {
        int shown, lived;
    } days[] = {{16518, 16519}, {16512, 16519}, {16499, 16501}, {0, 1}, {LifeSpanDays - 1, LifeSpanDays}};
    for (const auto& d : days) {
        SCOPED_TRACE(testing::Message() << d.shown << " to " << d.lived);
        StoredFile stored = SealedGrid(Width, Height, d.shown);
        MemoryFile file(stored);
        EXPECT_EQ(UpdateInPlace(file, bmp, d.lived), PictureWrite::Rows);
        EXPECT_TRUE(stored.bytes == WholeFile(Width, Height, d.lived)) << "not the picture of the day";
        EXPECT_EQ(stored.lastWrite, PictureSeal(d.lived));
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
    const struct {
        const char* name;
        int width, height, shown, lived;
    } cases[] = {
        {"fewer days than the file shows", 1920, 1080, 16519, 16518},
        {"more than half the grid rows", 1920, 1080, 0, 16519},
        {"cells with no pixel inside their outlines", 640, 360, 100, 101},
    };
    for (const auto& c : cases) {
        StoredFile stored = SealedGrid(c.width, c.height, c.shown);
        const StoredFile before = stored;
        MemoryFile file(stored);
        EXPECT_EQ(UpdateInPlace(file, BmpLayout(c.width, c.height), c.lived), std::nullopt) << c.name;
        EXPECT_TRUE(stored.bytes == before.bytes && stored.lastWrite == before.lastWrite) << c.name << ": written";
    }
}

// What a day change, or a whole rewrite in place (`whole`), leaves on the
// disk when it is cut short: replays the operations of one onto the file as
// it was before, and puts the file back after each outcome, which touches
// only the bytes written.
class Interruptions {
public:
    Interruptions(int width, int height, int shown, int lived, bool whole = false)
        : bmp_(width, height), start_(SealedGrid(width, height, shown)), disk_(start_) {
        StoredFile done = start_;
        MemoryFile file(done);
        if (whole)
            EXPECT_TRUE(RewriteInPlace(file, bmp_, lived));
        else
            EXPECT_EQ(UpdateInPlace(file, bmp_, lived), PictureWrite::Rows);
        operations_ = file.operations;
        for (const int days : {shown, lived}) grids_[days] = WholeFile(width, height, days);
    }

    const std::vector<Operation>& Operations() const { return operations_; }

    // The file as the disk holds it once `applied` of the operations are
    // there, in whole, and the first `tornAt` bytes of operation `torn`
    // (none: -1); then the file as it was.
    void Check(const std::vector<bool>& applied, int torn, std::size_t tornAt, const std::string& what) {
        for (std::size_t i = 0; i < operations_.size(); ++i) {
            if (applied[i]) Apply(operations_[i], operations_[i].data.size());
        }
        if (torn >= 0) Apply(operations_[torn], tornAt);
        ExpectTakenOnlyAsItsGrid(what);
        disk_.lastWrite = start_.lastWrite;
        for (const Operation& op : operations_) {
            std::copy_n(start_.bytes.begin() + op.offset, op.data.size(), disk_.bytes.begin() + op.offset);
        }
    }

    int sealedOutcomes = 0;

private:
    void Apply(const Operation& op, std::size_t bytes) {
        if (op.kind == Operation::SetTime) disk_.lastWrite = op.time;
        std::copy_n(op.data.begin(), bytes, disk_.bytes.begin() + op.offset);
    }

    // A file sealed for some day is that day's grid, byte for byte.
    void ExpectTakenOnlyAsItsGrid(const std::string& what) {
        MemoryFile file(disk_);
        const std::optional<int> sealed = SealedDays(file, bmp_);
        if (!sealed) return;
        ++sealedOutcomes;
        const auto grid = grids_.find(*sealed);
        ASSERT_TRUE(grid != grids_.end()) << what << ": sealed for " << *sealed << " days";
        ASSERT_TRUE(disk_.bytes == grid->second) << what << ": sealed for " << *sealed << " days, not that grid";
    }

    BmpLayout bmp_;
    StoredFile start_;
    StoredFile disk_;
    std::vector<Operation> operations_;
    std::map<int, Bytes> grids_;
};

// A day change cut short in any way that a process or a disk can cut it
// leaves a file that is either not sealed, and so written whole next time,
// or sealed as the grid that it is byte for byte: killed between any two
// operations, killed in a write torn at any byte, or the power lost with
// any subset of the operations since the last flush on the disk. So does
// a whole rewrite in place, here of a small picture for another birth date,
// fewer days and more.
TEST(UpdateInPlaceTest, ADayChangeOrAWholeRewriteCutShortAnywhereLeavesNoFileSealedForWhatItIsNot) {
    constexpr int Width = 1366;
    constexpr int Height = 768;
    const GridLayout layout = ComputeGridLayout(Width, Height);
    const int rowEnd = 2 * layout.cols;
    const struct {
        int width, height, shown, lived;
        bool whole;
    } changes[] = {
        {Width, Height, 16518, 16519, false},
        {Width, Height, rowEnd - 3, rowEnd + 2, false},  // in one grid row; across two
        {160, 120, 16519, 100, true},
        {160, 120, 100, 16519, true},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(testing::Message() << change.width << "x" << change.height << ", " << change.shown << " to "
                                        << change.lived << (change.whole ? ", whole" : ", in rows"));
        Interruptions interruptions(change.width, change.height, change.shown, change.lived, change.whole);
        const std::vector<Operation>& ops = interruptions.Operations();
        const std::size_t count = ops.size();

        for (std::size_t killedAfter = 0; killedAfter <= count; ++killedAfter) {
            std::vector<bool> applied(count, false);
            std::fill_n(applied.begin(), killedAfter, true);
            interruptions.Check(applied, -1, 0, "killed after operation " + std::to_string(killedAfter));
            if (killedAfter == count || ops[killedAfter].kind != Operation::Write) continue;
            for (std::size_t byte = 1; byte < ops[killedAfter].data.size(); ++byte) {
                interruptions.Check(applied, static_cast<int>(killedAfter), byte,
                                    "write " + std::to_string(killedAfter) + " torn at byte " + std::to_string(byte));
            }
        }

        // Between two flushes, or after the last one: what the disk may keep.
        std::size_t flushed = 0;
        while (flushed < count) {
            std::size_t next = flushed;
            while (next < count && ops[next].kind != Operation::Flush) ++next;
            ASSERT_LT(next - flushed, 16u) << "too many operations between two flushes to try every subset";
            for (std::uint32_t subset = 0; subset < (1u << (next - flushed)); ++subset) {
                std::vector<bool> applied(count, false);
                std::fill_n(applied.begin(), flushed, true);
                for (std::size_t i = flushed; i < next; ++i) applied[i] = (subset >> (i - flushed)) & 1;
                interruptions.Check(applied, -1, 0,
                                    "power lost after flush " + std::to_string(flushed) + ", subset " +
                                        std::to_string(subset));
            }
            flushed = next + 1;
        }
        // The file before the change and after it.
        EXPECT_GT(interruptions.sealedOutcomes, 1);
    }
}

}  // namespace
}  // namespace orvane
