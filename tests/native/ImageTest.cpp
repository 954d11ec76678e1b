#include "tests/native/oracle/Image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvane {
namespace {

constexpr Rgb Ink{255, 0, 0};
constexpr Rgb Paper{0, 255, 0};

// '.' for untouched (black) pixels, '#' for Ink, 'o' for Paper.
std::vector<std::string> Rows(const Image& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int x = 0; x < image.Width(); ++x) {
            const Rgb p = image.Pixel(x, y);
            row += p == Rgb{} ? '.' : p == Ink ? '#' : p == Paper ? 'o' : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

struct RectCase {
    const char* name;
    int left, top, right, bottom;
    std::vector<std::string> expected;
};

void PrintTo(const RectCase& c, std::ostream* os) { *os << c.name; }

class FillSolidRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(FillSolidRectTest, CoversHalfOpenRectangleClipped) {
    const RectCase& c = GetParam();
    Image image(6, 4);
    image.FillSolidRect(c.left, c.top, c.right, c.bottom, Ink);
    EXPECT_EQ(Rows(image), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Rects, FillSolidRectTest, testing::Values(
    RectCase{"inside", 1, 1, 4, 3, {"......", ".###..", ".###..", "......"}},
    RectCase{"one pixel", 5, 3, 6, 4, {"......", "......", "......", ".....#"}},
    RectCase{"clipped top left", -2, -1, 2, 2, {"##....", "##....", "......", "......"}},
    RectCase{"clipped bottom right", 4, 2, 9, 9, {"......", "......", "....##", "....##"}},
    RectCase{"larger than the image", -5, -5, 50, 50, {"######", "######", "######", "######"}},
    RectCase{"zero width", 2, 1, 2, 3, {"......", "......", "......", "......"}},
    RectCase{"zero height", 1, 2, 4, 2, {"......", "......", "......", "......"}},
    RectCase{"inverted", 4, 3, 1, 1, {"......", "......", "......", "......"}},
    RectCase{"right of the image", 6, 0, 8, 4, {"......", "......", "......", "......"}},
    RectCase{"above the image", 0, -3, 6, 0, {"......", "......", "......", "......"}}));

struct LineCase {
    const char* name;
    int fromX, fromY, toX, toY;
    std::vector<std::string> expected;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// GDI's rule for a line drawn by hand, whichever way the line runs and
// wherever the picture clips it: the pen's pixels from the start up to, not
// including, the end. The image states it otherwise (the closed segment
// less its end point), and the product's row (RowSurfaceTest) is held to
// the image.
class LineToTest : public testing::TestWithParam<LineCase> {};

TEST_P(LineToTest, CoversStartButNotEndClipped) {
    const LineCase& c = GetParam();
    Image image(6, 4);
    image.SetPenColour(Ink);
    image.MoveTo(c.fromX, c.fromY);
    image.LineTo(c.toX, c.toY);
    EXPECT_EQ(Rows(image), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineToTest, testing::Values(
    LineCase{"rightwards", 1, 1, 4, 1, {"......", ".###..", "......", "......"}},
    LineCase{"leftwards", 5, 2, 2, 2, {"......", "......", "...###", "......"}},
    LineCase{"downwards", 1, 0, 1, 3, {".#....", ".#....", ".#....", "......"}},
    LineCase{"upwards", 4, 3, 4, 0, {"......", "....#.", "....#.", "....#."}},
    LineCase{"one pixel", 2, 2, 3, 2, {"......", "......", "..#...", "......"}},
    LineCase{"zero length", 2, 2, 2, 2, {"......", "......", "......", "......"}},
    LineCase{"starts left of the image", -2, 0, 3, 0, {"###...", "......", "......", "......"}},
    LineCase{"starts right of the image", 8, 3, 3, 3, {"......", "......", "......", "....##"}},
    LineCase{"down through the image", 0, -5, 0, 10, {"#.....", "#.....", "#.....", "#....."}},
    LineCase{"up through the image", 2, 10, 2, -3, {"..#...", "..#...", "..#...", "..#..."}},
    LineCase{"ends on the far edge", 5, 0, 5, 4, {".....#", ".....#", ".....#", ".....#"}},
    LineCase{"right of the image", 6, 1, 6, 3, {"......", "......", "......", "......"}},
    LineCase{"left of the image", -1, 0, -1, 4, {"......", "......", "......", "......"}},
    LineCase{"above the image", -1, -1, 9, -1, {"......", "......", "......", "......"}}));

// A cell as the grid draws it: filled, then outlined by four LineTo calls,
// each starting where the previous one ended.
TEST(ImageTest, OutlineChainsFromEachEndPoint) {
    Image image(6, 5);
    image.FillSolidRect(1, 0, 4, 3, Paper);
    image.SetPenColour(Ink);
    image.MoveTo(1, 0);
    image.LineTo(4, 0);
    image.LineTo(4, 3);
    image.LineTo(1, 3);
    image.LineTo(1, 0);
    EXPECT_EQ(Rows(image), (std::vector<std::string>{
                               ".####.",
                               ".#oo#.",
                               ".#oo#.",
                               ".####.",
                               "......"}));
}

}  // namespace
}  // namespace orvane
