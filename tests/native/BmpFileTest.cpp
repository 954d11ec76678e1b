#include "tests/native/oracle/Image.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace orvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t ReadU16(const Bytes& b, std::size_t at) { return b.at(at) | b.at(at + 1) << 8; }
std::uint32_t ReadU32(const Bytes& b, std::size_t at) {
    return ReadU16(b, at) | static_cast<std::uint32_t>(ReadU16(b, at + 2)) << 16;
}
std::int32_t ReadI32(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(ReadU32(b, at)); }

// A different colour for every pixel, so that swapped rows, columns or
// channels show.
Rgb ColourAt(int x, int y) {
    return Rgb{static_cast<std::uint8_t>(10 + x), static_cast<std::uint8_t>(100 + y),
               static_cast<std::uint8_t>(200 + x + 3 * y)};
}

Image PatternImage(int width, int height) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.FillSolidRect(x, y, x + 1, y + 1, ColourAt(x, y));
        }
    }
    return image;
}

TEST(BmpFileTest, OneByOneFileIsExact) {
    Image image(1, 1);
    image.FillSolidRect(0, 0, 1, 1, Rgb{0x11, 0x22, 0x33});
    const Bytes expected{
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  // file header
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,  // size, width, height, planes, bpp
        0, 0, 0, 0, 4, 0, 0, 0,                            // BI_RGB, image size
        0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,                // 2835 pixels per metre
        0, 0, 0, 0, 0, 0, 0, 0,                            // colours used, important
        0x33, 0x22, 0x11, 0};                              // BGR and padding
    EXPECT_EQ(image.FileBytes(), expected);
}

TEST(BmpFileTest, RowsRunBottomUpInBlueGreenRed) {
    const Bytes file = PatternImage(3, 2).FileBytes();
    ASSERT_EQ(file.size(), 54u + 24u);
    // ColourAt: r = 10 + x, g = 100 + y, b = 200 + x + 3y.
    const Bytes bottomRowFirst{203, 101, 10, 204, 101, 11, 205, 101, 12, 0, 0, 0,
                               200, 100, 10, 201, 100, 11, 202, 100, 12, 0, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), bottomRowFirst);
}

// The file is the image's own storage: drawing shows in the bytes at once.
TEST(BmpFileTest, BytesFollowTheDrawing) {
    Image image(2, 2);
    const Bytes& file = image.FileBytes();
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), Bytes(16, 0));

    image.FillSolidRect(1, 0, 2, 1, Rgb{1, 2, 3});  // top right
    image.SetPenColour(Rgb{4, 5, 6});
    image.MoveTo(0, 1);
    image.LineTo(0, 3);  // bottom left, clipped below
    const Bytes bottomRowFirst{6, 5, 4, 0, 0, 0, 0, 0,
                               0, 0, 0, 3, 2, 1, 0, 0};
    EXPECT_EQ(Bytes(file.begin() + 54, file.end()), bottomRowFirst);
}

struct SizeCase {
    int width, height;
    std::size_t rowBytes;
    std::uint32_t fileSize;
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

class BmpSizesTest : public testing::TestWithParam<SizeCase> {};

TEST_P(BmpSizesTest, DecodesBackToTheImage) {
    const SizeCase& c = GetParam();
    const Bytes file = PatternImage(c.width, c.height).FileBytes();
    ASSERT_EQ(file.size(), c.fileSize);
    EXPECT_EQ(ReadU32(file, 2), c.fileSize);
    EXPECT_EQ(ReadU32(file, 10), 54u);
    EXPECT_EQ(ReadI32(file, 18), c.width);
    EXPECT_EQ(ReadI32(file, 22), c.height);
    EXPECT_EQ(ReadU32(file, 34), c.fileSize - 54);
    for (int y = 0; y < c.height; ++y) {
        const std::size_t row = 54 + (c.height - 1 - y) * c.rowBytes;
        for (int x = 0; x < c.width; ++x) {
            const std::size_t at = row + 3 * x;
            const Rgb expected = ColourAt(x, y);
            ASSERT_EQ((Bytes{file[at], file[at + 1], file[at + 2]}), (Bytes{expected.b, expected.g, expected.r}))
                << "pixel " << x << ',' << y;
        }
        for (std::size_t pad = row + 3 * c.width; pad < row + c.rowBytes; ++pad) {
            ASSERT_EQ(file[pad], 0) << "padding of row " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BmpSizesTest, testing::Values(
    SizeCase{1, 1, 4, 58},
    SizeCase{3, 2, 12, 78},
    SizeCase{4, 1, 12, 66},
    SizeCase{2, 3, 8, 78},
    SizeCase{5, 2, 16, 86},
    SizeCase{1, 5, 4, 74}));

TEST(BmpFileTest, ScreenSizedHeader) {
    const Bytes file = Image(3840, 2160).FileBytes();
    EXPECT_EQ(file.size(), 24883254u);
    EXPECT_EQ(ReadU32(file, 2), 24883254u);
    EXPECT_EQ(ReadI32(file, 18), 3840);
    EXPECT_EQ(ReadI32(file, 22), 2160);
    EXPECT_EQ(ReadU32(file, 34), 24883200u);
}

// Fills and lines reaching past every edge stay inside the pixels: headers
// unchanged, padding still zero, every pixel drawn.
TEST(BmpFileTest, DrawingPastTheEdgesLeavesHeadersAndPaddingAlone) {
    constexpr Rgb White{255, 255, 255};
    for (const int width : {1, 2, 3, 5}) {
        SCOPED_TRACE(testing::Message() << "width " << width);
        const Bytes blank = Image(width, 3).FileBytes();
        Image image(width, 3);
        image.SetPenColour(White);
        image.MoveTo(-4, -1);
        image.LineTo(width + 4, -1);
        image.LineTo(width + 4, 7);
        image.LineTo(width - 1, 7);
        image.LineTo(width - 1, -5);
        image.MoveTo(-3, 2);
        image.LineTo(width + 9, 2);
        image.FillSolidRect(-9, -9, width + 9, 2, White);
        const Bytes& file = image.FileBytes();
        ASSERT_EQ(file.size(), blank.size());
        EXPECT_EQ(Bytes(file.begin(), file.begin() + 54), Bytes(blank.begin(), blank.begin() + 54));
        const std::size_t rowBytes = (file.size() - 54) / 3;
        for (std::size_t at = 54; at < file.size(); ++at) {
            const bool padding = (at - 54) % rowBytes >= 3u * width;
            ASSERT_EQ(file[at], padding ? 0 : 255) << "byte " << at;
        }
    }
}

// Sizes whose file would not fit a BMP's 32-bit size field, including ones
// that wrap around in 32-bit arithmetic, and negative sizes.
TEST(BmpFileTest, RefusesSizesNoBmpCanHold) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{-1, 1}, Case{1, -1}, Case{65536, 21846}, Case{70000, 70000},
                         Case{INT32_MAX, INT32_MAX}}) {
        EXPECT_THROW(Image(c.width, c.height), std::length_error) << c.width << 'x' << c.height;
    }
}

}  // namespace
}  // namespace orvane
