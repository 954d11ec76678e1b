/*
 * Draws the day grid at one screen size and checks the pixels against the layout's own cell
 * rectangles and against small pictures written as text. Pixels pass through Legend, which turns a
 * colour into a character, and Region collects these into rows that compare as strings. One group
 * of tests draws a fresh image for each day count; the others read a single image that their
 * fixture draws once.
 */
#include "grid/DayGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/native/oracle/Image.h"
#include "tests/support/WholeDayGrid.h"

namespace orvane {
namespace {

constexpr int Width = 1920;
constexpr int Height = 1080;

Image DrawGrid(int livedDays) {
    Image image(Width, Height);
    DrawDayGrid(image, Width, Height, livedDays);
    return image;
}

// '#' outline, 'g' lived, 'b' remaining, '.' background.
char Legend(Rgb p) {
    // A colour outside the four becomes '?', which no expected text contains, so a stray shade
    // fails the comparison.
    return p == OutlineColour     ? '#'
           : p == LivedColour     ? 'g'
           : p == RemainingColour ? 'b'
           : p == BackgroundColour ? '.'
                                   : '?';
}

std::vector<std::string> Region(const Image& image, int left, int top, int width, int height) {
    std::vector<std::string> rows;
    for (int y = top; y < top + height; ++y) {
        std::string row;
        for (int x = left; x < left + width; ++x) {
            row += Legend(image.Pixel(x, y));
        }
        rows.push_back(row);
    }
    return rows;
}

class LivedCellsTest : public testing::TestWithParam<int> {};

TEST_P(LivedCellsTest, FirstLivedDaysCellsAreGrey) {
    const int livedDays = GetParam();
    const Image image = DrawGrid(livedDays);
    const GridLayout layout = ComputeGridLayout(Width, Height);
    int greyCells = 0;
    for (int i = 0; i < LifeSpanDays; ++i) {
        const CellRect r = CellRectangle(layout, i);
        // The middle lies clear of the outline, which runs along a cell's left and top edges: cell
        // 0 spans 0 to 8 both ways and is sampled at (4, 4).
        const char centre = Legend(image.Pixel((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        ASSERT_EQ(centre, i < livedDays ? 'g' : 'b') << "cell " << i;
        greyCells += centre == 'g';
    }
    EXPECT_EQ(greyCells, livedDays);
}

// The two ends, 0 and LifeSpanDays, leave no grey cell and no blue cell.
INSTANTIATE_TEST_SUITE_P(Days, LivedCellsTest, testing::Values(0, 1, 16519, LifeSpanDays));

class DayGridPictureTest : public testing::Test {
protected:
    // All of row 0 and the first cell of row 1 lived.
    static void SetUpTestSuite() { image_ = new Image(DrawGrid(221)); }
    static void TearDownTestSuite() { delete image_; }
    static const Image& Picture() { return *image_; }

private:
    // Set before the suite's first test and deleted after its last, so Picture() may be called
    // just in between. The tests get it as const and cannot disturb each other.
    static inline Image* image_ = nullptr;
};

TEST_F(DayGridPictureTest, TopLeftCorner) {
    // Column edges at 0, 8, 17; row edges at 0, 8, 17.
    const std::string lines(20, '#');
    const std::string greyRow = "#ggggggg#gggggggg#gg";
    // With 221 days lived, cell 220 at the start of row 1 is the last grey one and cell 221 beside
    // it is blue.
    const std::string mixedRow = "#ggggggg#bbbbbbbb#bb";
    const std::string blueRow = "#bbbbbbb#bbbbbbbb#bb";
    std::vector<std::string> expected{lines};
    expected.insert(expected.end(), 7, greyRow);
    expected.push_back(lines);
    expected.insert(expected.end(), 8, mixedRow);
    expected.push_back(lines);
    expected.insert(expected.end(), 2, blueRow);
    EXPECT_EQ(Region(Picture(), 0, 0, 20, 20), expected);
}

TEST_F(DayGridPictureTest, TopRightCornerHasNoOutlineOnTheImageEdge) {
    // Cell 219 spans x 1911..1920; its right outline at x 1920 is outside.
    std::vector<std::string> expected{"############"};
    expected.insert(expected.end(), 7, "ggg#gggggggg");
    expected.push_back("############");
    expected.push_back("bbb#bbbbbbbb");
    EXPECT_EQ(Region(Picture(), Width - 12, 0, 12, 10), expected);
}

TEST_F(DayGridPictureTest, BackgroundPastTheLastCell) {
    // The last cell, 27374, is (820,1071)-(829,1080): its outline is at
    // x 829 and along y 1071, which the row above also draws.
    const auto rows = Region(Picture(), 828, 1071, Width - 828, Height - 1071);
    // Row 123 is full, so its bottom outline crosses the whole width, although the last row ends
    // at x 829.
    EXPECT_EQ(rows[0], std::string(Width - 828, '#'));
    for (std::size_t y = 1; y < rows.size(); ++y) {
        EXPECT_EQ(rows[y], "b#" + std::string(Width - 830, '.')) << "y " << 1071 + y;
    }
}

TEST_F(DayGridPictureTest, SharedEdgesAreWhite) {
    const GridLayout layout = ComputeGridLayout(Width, Height);
    for (int i = 0; i < LifeSpanDays; ++i) {
        const CellRect r = CellRectangle(layout, i);
        const int midX = (r.left + r.right) / 2;
        const int midY = (r.top + r.bottom) / 2;
        ASSERT_EQ(Legend(Picture().Pixel(r.left, midY)), '#') << "left edge of cell " << i;
        ASSERT_EQ(Legend(Picture().Pixel(midX, r.top)), '#') << "top edge of cell " << i;
        // Cells of the last column end at x 1920, one past the last pixel, so there is nothing to
        // read there. The same holds for the last row at y 1080.
        if (r.right < Width) {
            ASSERT_EQ(Legend(Picture().Pixel(r.right, midY)), '#') << "right edge of cell " << i;
        }
        if (r.bottom < Height) {
            ASSERT_EQ(Legend(Picture().Pixel(midX, r.bottom)), '#') << "bottom edge of cell " << i;
        }
    }
}

}  // namespace
}  // namespace orvane
