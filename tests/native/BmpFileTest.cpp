#include "picture/BmpLayout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "tests/native/PictureDecoder.h"

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes HeaderOf(const BmpLayout& bmp) {
    const auto header = bmp.Header();
    return Bytes(header.begin(), header.end());
}

// The whole file of a picture given as colour numbers, rows top to bottom.
Bytes FileOf(int width, const std::vector<Bytes>& rows) {
    const BmpLayout bmp(width, static_cast<int>(rows.size()));
    Bytes file = HeaderOf(bmp);
    Bytes row(bmp.RowSize());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        bmp.PackRow(it->data(), row.data());
        file.insert(file.end(), row.begin(), row.end());
    }
    return file;
}

TEST(BmpFileTest, HeaderAndPaletteAreExact) {
    const Bytes expected{
        'B', 'M', 74, 0, 0, 0, 0, 0, 0, 0, 70, 0, 0, 0,   // file header: size, pixels at 70
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 4, 0,  // size, width, height, planes, bits a pixel
        0, 0, 0, 0, 4, 0, 0, 0,                           // BI_RGB, image size
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,               // 2835 pixels per metre
        4, 0, 0, 0, 0, 0, 0, 0,                           // four colours used, all important
        128, 0, 0, 0,                                     // navy, as blue, green, red, 0
        192, 192, 192, 0,                                 // grey
        230, 216, 173, 0,                                 // light blue
        255, 255, 255, 0};                                // white
    EXPECT_EQ(HeaderOf(BmpLayout(1, 1)), expected);
}

// Two pixels to a byte, the left one high, rows bottom-up and padded to
// four bytes with zeros.
TEST(BmpFileTest, PixelsGoTwoToAByteBottomRowFirst) {
    const std::vector<Bytes> rows{{0, 1, 2, 3, 1}, {3, 3, 0, 2, 2}};
    const Bytes file = FileOf(5, rows);
    ASSERT_EQ(file.size(), 70u + 8u);
    const Bytes bottomRowFirst{0x33, 0x02, 0x20, 0, 0x01, 0x23, 0x10, 0};
    EXPECT_EQ(Bytes(file.begin() + 70, file.end()), bottomRowFirst);

    const DecodedPicture picture = DecodePicture(file);
    ASSERT_EQ(picture.error, "");
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(picture.Pixel(x, y), GridColours[rows[y][x]]) << "pixel " << x << ',' << y;
}

struct SizeCase {
    int width, height;
    std::size_t rowBytes;
    std::uint32_t fileSize;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

class BmpSizesTest : public testing::TestWithParam<SizeCase> {};

// Every number at every place, so that a misplaced pixel, row or nibble shows.
TEST_P(BmpSizesTest, DecodesBackToTheNumbers) {
    const SizeCase& c = GetParam();
    const BmpLayout bmp(c.width, c.height);
    EXPECT_EQ(bmp.RowSize(), c.rowBytes);
    EXPECT_EQ(bmp.FileSize(), c.fileSize);
    const auto numberAt = [](int x, int y) { return static_cast<std::uint8_t>((x + 3 * y) % 4); };
    std::vector<Bytes> rows(static_cast<std::size_t>(c.height), Bytes(static_cast<std::size_t>(c.width)));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = numberAt(x, y);
    const DecodedPicture picture = DecodePicture(FileOf(c.width, rows));
    ASSERT_EQ(picture.error, "");
    ASSERT_EQ(picture.width, c.width);
    ASSERT_EQ(picture.height, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
            ASSERT_EQ(picture.Pixel(x, y), GridColours[numberAt(x, y)]) << "pixel " << x << ',' << y;
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpSizesTest, testing::Values(
    SizeCase{1, 1, 4, 74},
    SizeCase{3, 2, 4, 78},
    SizeCase{8, 1, 4, 74},
    SizeCase{9, 3, 8, 94},
    SizeCase{2, 3, 4, 82},
    SizeCase{17, 2, 12, 94}));

TEST(BmpFileTest, ScreenSizes) {
    const struct {
        int width, height;
        std::size_t fileSize;
    } cases[] = {{1366, 768, 70 + 684 * 768}, {1920, 1080, 1036870}, {3840, 2160, 70 + 1920 * 2160},
                 {7680, 4320, 70 + 3840 * 4320}};
    for (const auto& c : cases) {
        const BmpLayout bmp(c.width, c.height);
        EXPECT_EQ(bmp.FileSize(), c.fileSize) << c.width << 'x' << c.height;
        const Bytes header = HeaderOf(bmp);
        EXPECT_EQ(ReadU32(header, 2), c.fileSize);
        EXPECT_EQ(ReadU32(header, 34), c.fileSize - 70);
        EXPECT_EQ(bmp.RowOffset(c.height - 1), 70u);
        EXPECT_EQ(bmp.RowOffset(0), c.fileSize - bmp.RowSize());
    }
}

// Sizes whose file would not fit a BMP's 32-bit size field, including ones
// that wrap around in 32-bit arithmetic, and negative sizes.
TEST(BmpFileTest, RefusesSizesNoBmpCanHold) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{-1, 1}, Case{1, -1}, Case{131072, 65536}, Case{140000, 70000},
                         Case{INT32_MAX, INT32_MAX}}) {
        EXPECT_THROW(BmpLayout(c.width, c.height), std::length_error) << c.width << 'x' << c.height;
    }
    EXPECT_NO_THROW(BmpLayout(65536, 65535));
}

}  // namespace
}  // namespace orvane
