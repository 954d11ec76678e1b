#include "picture/DayGridFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "tests/native/PictureDecoder.h"
#include "tests/native/oracle/Image.h"
#include "tests/support/CollectingSink.h"
#include "tests/support/WholeDayGrid.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Size {
    int width, height;
};

// Where the file's picture first differs from the drawn one, so that a
// failure names a pixel rather than printing megabytes.
std::string FirstDifference(const Bytes& file, const Image& expected) {
    const DecodedPicture picture = DecodePicture(file);
    if (!picture.error.empty()) return picture.error;
    if (picture.width != expected.Width() || picture.height != expected.Height()) return "another size";
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (!(picture.Pixel(x, y) == expected.Pixel(x, y)))
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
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
    CollectingSink sink;
    ASSERT_TRUE(DayGridFile(size.width, size.height, livedDays).WriteTo(sink));
    EXPECT_EQ(FirstDifference(sink.bytes, reference), "");
}

// Screens; a portrait one; odd widths, whose last byte of a row holds one
// pixel; tiny ones where cells are narrower or lower than a pixel; one row
// or one column of cells; very tall and narrow ones. The days include whole
// first rows and the start of the last row at 220 columns.
INSTANTIATE_TEST_SUITE_P(
    SizesAndDays, DayGridFileTest,
    testing::Combine(testing::Values(Size{1920, 1080}, Size{1366, 768}, Size{1280, 1024}, Size{1024, 768},
                                     Size{1080, 1920}, Size{3840, 2160}, Size{333, 201}, Size{1, 1}, Size{2, 2},
                                     Size{7, 3}, Size{10, 10}, Size{16, 9}, Size{40, 300}, Size{27375, 1},
                                     Size{1, 27375}, Size{5, 1000}, Size{1, 100000}, Size{3, 40000}, Size{50000, 3}),
                     testing::Values(0, 1, 220, 221, 16519, 27280, LifeSpanDays - 1, LifeSpanDays)),
    CaseName);

// The file goes out in a few writes, and a failed one ends it there.
TEST(DayGridFileWritesTest, WritesInFewWritesAndStopsAtAFailure) {
    CollectingSink sink;
    ASSERT_TRUE(DayGridFile(3840, 2160, 16519).WriteTo(sink));
    ASSERT_EQ(sink.bytes.size(), BmpLayout(3840, 2160).FileSize());
    EXPECT_LE(sink.writes.size(), sink.bytes.size() / (32 * 1024));

    CollectingSink failing;
    failing.failingWrite = 2;
    EXPECT_FALSE(DayGridFile(3840, 2160, 16519).WriteTo(failing));
    EXPECT_EQ(failing.writes.size(), 2u);
}

TEST(DayGridFileWritesTest, ASizeNoBmpFileHoldsIsRefused) {
    EXPECT_THROW(DayGridFile(131072, 65536, 0), std::length_error);
}

}  // namespace
}  // namespace orvane
