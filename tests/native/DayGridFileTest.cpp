#include "grid/DayGridFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "grid/BmpLayout.h"
#include "grid/DayGrid.h"
#include "tests/native/oracle/Image.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Every byte a file's contents give, and the size of each write.
class CollectingSink final : public ByteSink {
public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        writes.push_back(size);
        return writes.size() != failingWrite;
    }
    Bytes bytes;
    std::vector<std::size_t> writes;
    std::size_t failingWrite = 0;  // the write, counted from 1, that fails
};

Bytes FileBytes(int width, int height, int livedDays) {
    CollectingSink sink;
    EXPECT_TRUE(DayGridFile(width, height, livedDays).WriteTo(sink));
    return sink.bytes;
}

struct Size {
    int width, height;
};

// Where two BMP files of one picture size first differ, so that a failure
// names a pixel rather than printing megabytes.
std::string FirstDifference(const Bytes& actual, const Bytes& expected, int height) {
    if (actual.size() != expected.size()) {
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    }
    std::size_t at = 0;
    while (at < actual.size() && actual[at] == expected[at]) ++at;
    if (at == actual.size()) return "";
    constexpr std::size_t HeaderSize = 54;
    if (at < HeaderSize) return "header byte " + std::to_string(at);
    const std::size_t rowBytes = (actual.size() - HeaderSize) / static_cast<std::size_t>(height);
    const std::size_t x = (at - HeaderSize) % rowBytes / 3;
    const std::size_t y = static_cast<std::size_t>(height) - 1 - (at - HeaderSize) / rowBytes;
    return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

using Case = std::tuple<Size, int>;

std::string CaseName(const testing::TestParamInfo<Case>& row) {
    const auto [size, livedDays] = row.param;
    return std::to_string(size.width) + "x" + std::to_string(size.height) + "_lived" + std::to_string(livedDays);
}

class DayGridFileTest : public testing::TestWithParam<Case> {};

TEST_P(DayGridFileTest, IsTheFileOfTheDrawnImage) {
    const auto [size, livedDays] = GetParam();
    Image reference(size.width, size.height);
    DrawDayGrid(reference, size.width, size.height, livedDays);
    const Bytes fast = FileBytes(size.width, size.height, livedDays);
    EXPECT_EQ(FirstDifference(fast, reference.FileBytes(), size.height), "");
}

// Screens; a portrait one; tiny ones where cells are narrower or lower than
// a pixel; one row or one column of cells; very tall and narrow ones; rows
// longer than a block of the file's writes. The days include whole first
// rows and the start of the last row at 220 columns.
INSTANTIATE_TEST_SUITE_P(
    SizesAndDays, DayGridFileTest,
    testing::Combine(testing::Values(Size{1920, 1080}, Size{1366, 768}, Size{1280, 1024}, Size{1024, 768},
                                     Size{1080, 1920}, Size{3840, 2160}, Size{333, 201}, Size{1, 1}, Size{2, 2},
                                     Size{7, 3}, Size{10, 10}, Size{16, 9}, Size{40, 300}, Size{27375, 1},
                                     Size{1, 27375}, Size{5, 1000}, Size{1, 100000}, Size{3, 40000}, Size{50000, 3}),
                     testing::Values(0, 1, 220, 221, 16519, 27280, LifeSpanDays - 1, LifeSpanDays)),
    CaseName);

// A large picture goes out in blocks that are small beside it, each but the
// last of one size, a whole number of 64 KB pages of the file cache, so that
// every write starts and ends on a page; a failed write ends the file there.
TEST(DayGridFileWritesTest, WritesInSmallPageAlignedBlocksAndStopsAtAFailure) {
    const BmpLayout bmp(3840, 2160);
    CollectingSink sink;
    ASSERT_TRUE(DayGridFile(3840, 2160, 16519).WriteTo(sink));
    ASSERT_EQ(sink.bytes.size(), bmp.FileSize());
    ASSERT_GT(sink.writes.size(), 2u);
    const std::size_t block = sink.writes.front();
    EXPECT_EQ(block % (64 * 1024), 0u);
    EXPECT_LE(block, std::size_t{256 * 1024});
    for (std::size_t i = 0; i + 1 < sink.writes.size(); ++i) EXPECT_EQ(sink.writes[i], block) << "write " << i;
    EXPECT_LE(sink.writes.back(), block);

    CollectingSink failing;
    failing.failingWrite = 2;
    EXPECT_FALSE(DayGridFile(3840, 2160, 16519).WriteTo(failing));
    EXPECT_EQ(failing.writes.size(), 2u);
}

TEST(DayGridFileWritesTest, ASizeNoBmpFileHoldsIsRefused) {
    EXPECT_THROW(DayGridFile(65536, 65536, 0), std::length_error);
}

}  // namespace
}  // namespace orvane
