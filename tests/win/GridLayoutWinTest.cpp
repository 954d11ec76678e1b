#include "grid/GridLayout.h"

#include <gtest/gtest.h>

namespace orvane {
namespace {

// The same arithmetic on 32-bit Windows must truncate at cell edges exactly
// as IEEE doubles do; x87 excess precision puts the right and bottom edges
// of the last column and row one pixel short.
TEST(GridLayoutOnWindows, CellEdgesMatchDoublePrecision) {
    const struct {
        int width, height, index;
        CellRect expected;
    } cases[] = {
        {1920, 1080, 0, {0, 0, 8, 8}},
        {1920, 1080, 219, {1911, 0, 1920, 8}},
        {1920, 1080, 12345, {218, 483, 226, 492}},
        {1920, 1080, 27374, {820, 1071, 829, 1080}},
        {1366, 768, 219, {1359, 0, 1366, 6}},
        {1366, 768, 27374, {583, 761, 589, 768}},
        {1280, 1024, 183, {1273, 0, 1280, 6}},
        {1280, 1024, 27374, {987, 1017, 994, 1024}},
        {1024, 768, 27374, {327, 762, 332, 768}},
        {1080, 1920, 123, {1071, 0, 1080, 8}},
        {1080, 1920, 27374, {818, 1911, 827, 1920}},
        {3840, 2160, 219, {3822, 0, 3840, 17}},
        {1600, 900, 219, {1592, 0, 1600, 7}},
        {2560, 1440, 27374, {1093, 1428, 1105, 1440}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " cell " << c.index);
        const CellRect r = CellRectangle(ComputeGridLayout(c.width, c.height), c.index);
        EXPECT_EQ(c.expected.left, r.left);
        EXPECT_EQ(c.expected.top, r.top);
        EXPECT_EQ(c.expected.right, r.right);
        EXPECT_EQ(c.expected.bottom, r.bottom);
    }
}

}  // namespace
}  // namespace orvane
