/*
 * Checks how an image is divided into one cell for each day of the life span. Figures worked by
 * hand pin the columns, rows and cell sizes for some screens and a few rectangles at 1920x1080. A
 * property test then walks through all cells at many sizes and checks that neighbours share their
 * edges and that the outer edges meet the image's, so there are no gaps or overlaps.
 */
#include "grid/GridLayout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>

#include "grid/DayCount.h"

namespace orvane {

// Stands outside the unnamed namespace, as does the comparison below, so that GoogleTest's
// templates find it by argument-dependent lookup, which would not look inside an unnamed
// namespace.
std::ostream& operator<<(std::ostream& os, const CellRect& r) {
    return os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}
bool operator==(const CellRect& a, const CellRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

struct LayoutCase {
    int width, height;
    int cols, rows;
    double cellW, cellH;
    // What remains for the last row once the others are full: at 1920x1080, 27375 - 124 * 220 =
    // 95.
    int cellsInLastRow;
};

void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.width << 'x' << c.height; }

class WorkedLayoutTest : public testing::TestWithParam<LayoutCase> {};

TEST_P(WorkedLayoutTest, MatchesHandWorkedFigures) {
    const LayoutCase& c = GetParam();
    const GridLayout layout = ComputeGridLayout(c.width, c.height);
    EXPECT_EQ(layout.cols, c.cols);
    EXPECT_EQ(layout.rows, c.rows);
    // The expected sizes are rounded to four decimals, so they may be off by half a unit of the
    // fourth: 1920 / 220 is 8.72727..., written as 8.7273.
    EXPECT_NEAR(layout.cellW, c.cellW, 5e-5);
    EXPECT_NEAR(layout.cellH, c.cellH, 5e-5);
    EXPECT_EQ(LifeSpanDays - (layout.rows - 1) * layout.cols, c.cellsInLastRow);
}

INSTANTIATE_TEST_SUITE_P(Screens, WorkedLayoutTest, testing::Values(
    LayoutCase{1920, 1080, 220, 125, 8.7273, 8.64, 95},
    LayoutCase{1366, 768, 220, 125, 6.2091, 6.144, 95},
    LayoutCase{1280, 1024, 184, 149, 6.9565, 6.8725, 143},
    LayoutCase{1024, 768, 191, 144, 5.3613, 5.3333, 62},
    LayoutCase{1080, 1920, 124, 221, 8.7097, 8.6878, 95}));

// Edges are multiples of the cell size rounded down: 8.727 gives 8 and 17.45 gives 17, so widths
// alternate between 8 and 9. Right and bottom are exclusive, which is why cell 219 ends at 1920.
TEST(CellRectangleTest, WorkedRectanglesAt1920x1080) {
    const GridLayout layout = ComputeGridLayout(1920, 1080);
    EXPECT_EQ(CellRectangle(layout, 0), (CellRect{0, 0, 8, 8}));
    EXPECT_EQ(CellRectangle(layout, 1), (CellRect{8, 0, 17, 8}));
    EXPECT_EQ(CellRectangle(layout, 219), (CellRect{1911, 0, 1920, 8}));
    EXPECT_EQ(CellRectangle(layout, 220), (CellRect{0, 8, 8, 17}));
    EXPECT_EQ(CellRectangle(layout, 27374), (CellRect{820, 1071, 829, 1080}));
}

// Screen sizes, portrait ones, very wide and very tall ones and tiny ones
// where most cells are empty.
class LayoutPropertiesTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LayoutPropertiesTest, CellsTileTheImageExactly) {
    const auto [width, height] = GetParam();
    const GridLayout layout = ComputeGridLayout(width, height);
    ASSERT_GE(layout.cols, 1);
    ASSERT_GE(layout.rows, 1);
    // Enough cells for all days, yet no row to spare: 220 * 125 = 27500 holds 27375 days, while
    // 220 * 124 = 27280 does not.
    EXPECT_GE(layout.cols * layout.rows, LifeSpanDays);
    EXPECT_LT(layout.cols * (layout.rows - 1), LifeSpanDays);

    const int lastRowStart = (layout.rows - 1) * layout.cols;
    EXPECT_EQ(CellRectangle(layout, 0).left, 0);
    EXPECT_EQ(CellRectangle(layout, 0).top, 0);
    EXPECT_EQ(CellRectangle(layout, layout.cols - 1).right, width);
    EXPECT_EQ(CellRectangle(layout, lastRowStart).bottom, height);

    for (int i = 0; i < LifeSpanDays; ++i) {
        const CellRect r = CellRectangle(layout, i);
        const int col = i % layout.cols;
        // In the last column, index i + 1 starts the next row and is no neighbour to the right;
        // the very last cell has no successor at all.
        if (col + 1 < layout.cols && i + 1 < LifeSpanDays) {
            const CellRect right = CellRectangle(layout, i + 1);
            ASSERT_EQ(right.left, r.right) << "cell " << i;
            ASSERT_EQ(right.top, r.top) << "cell " << i;
            ASSERT_EQ(right.bottom, r.bottom) << "cell " << i;
        }
        // Cells above the unfilled end of the last row have nothing below them: at 220 columns,
        // those from 27155 to 27279.
        if (i + layout.cols < LifeSpanDays) {
            const CellRect below = CellRectangle(layout, i + layout.cols);
            ASSERT_EQ(below.top, r.bottom) << "cell " << i;
            ASSERT_EQ(below.left, r.left) << "cell " << i;
            ASSERT_EQ(below.right, r.right) << "cell " << i;
        }
        // Equality is allowed because a tiny image has fewer pixels than days: at 1x1 nearly all
        // of the 27375 cells are empty. An edge may still never run backwards.
        ASSERT_LE(r.left, r.right) << "cell " << i;
        ASSERT_LE(r.top, r.bottom) << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutPropertiesTest, testing::Values(
    std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{1280, 1024}, std::pair{1024, 768},
    std::pair{1080, 1920}, std::pair{3840, 2160}, std::pair{2560, 1440}, std::pair{1600, 900},
    std::pair{1440, 900}, std::pair{1680, 1050}, std::pair{2560, 1080}, std::pair{3440, 1440},
    std::pair{800, 600}, std::pair{1, 1}, std::pair{10, 10}, std::pair{7, 3}, std::pair{5, 1000},
    std::pair{27375, 1}, std::pair{1, 27375}, std::pair{1, 100000}));

}  // namespace
}  // namespace orvane
