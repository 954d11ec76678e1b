/*
 * Replays each drawing on a whole Image and, row by row, on a RowSurface that holds a single line
 * of pixels, then requires the bytes of that line to equal the same row of the image. Image is
 * thus the reference, and both sides are driven by the one Draw template, so a mismatch comes from
 * the surfaces and not from the calls. The drawings are small shapes that touch, cross or miss the
 * edges.
 */
#include "grid/RowSurface.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "tests/native/oracle/Image.h"

namespace orvane {
namespace {

// Pixels run from x 0 to 5 and y 0 to 3, so a 6 or a 4 in a drawing is the first column or row
// outside.
constexpr int Width = 6;
constexpr int Height = 4;
constexpr Rgb Ink = OutlineColour;
constexpr Rgb Paper = LivedColour;

// Rectangles filled with Paper, then a pen path in Ink: MoveTo its first
// point, LineTo each of the others.
struct Drawing {
    const char* name;
    std::vector<std::array<int, 4>> fills;
    std::vector<std::pair<int, int>> path;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Drawing; a failing case then prints its name.
void PrintTo(const Drawing& d, std::ostream* os) { *os << d.name; }

template <class Surface>
void Draw(Surface& surface, const Drawing& d) {
    for (const auto& [left, top, right, bottom] : d.fills) surface.FillSolidRect(left, top, right, bottom, Paper);
    surface.SetPenColour(Ink);
    for (std::size_t i = 0; i < d.path.size(); ++i) {
        const auto [x, y] = d.path[i];
        if (i == 0) {
            surface.MoveTo(x, y);
        } else {
            surface.LineTo(x, y);
        }
    }
}

class RowSurfaceTest : public testing::TestWithParam<Drawing> {};

TEST_P(RowSurfaceTest, EachRowIsThatRowOfTheImage) {
    Image image(Width, Height);
    // Same background as the row buffers below, so pixels that no call touches agree too.
    image.FillSolidRect(0, 0, Width, Height, RemainingColour);
    Draw(image, GetParam());
    for (int y = 0; y < Height; ++y) {
        SCOPED_TRACE(testing::Message() << "row " << y);
        std::vector<std::uint8_t> row(Width, GridColourNumber(RemainingColour));
        // The whole drawing is replayed for each y, with a new surface and buffer, so no pen
        // position or pixel carries over from the row before.
        RowSurface surface(row.data(), Width, y);
        Draw(surface, GetParam());
        std::vector<std::uint8_t> expected;
        for (int x = 0; x < Width; ++x) expected.push_back(GridColourNumber(image.Pixel(x, y)));
        EXPECT_EQ(row, expected);
    }
}

// In "fills beside the image", {0, -3, 6, 0} ends at y 0 and {-4, 0, 0, 4} at x 0: a fill that
// took in its bottom or right edge would paint row 0 or column 0.
INSTANTIATE_TEST_SUITE_P(Drawings, RowSurfaceTest, testing::Values(
    Drawing{"fill inside", {{1, 1, 4, 3}}, {}},
    Drawing{"fill clipped on every side", {{-2, -1, 9, 9}}, {}},
    Drawing{"empty and inverted fills", {{2, 1, 2, 3}, {1, 2, 4, 2}, {4, 3, 1, 1}}, {}},
    Drawing{"fills beside the image", {{6, 0, 8, 4}, {0, -3, 6, 0}, {-4, 0, 0, 4}, {0, 4, 6, 7}}, {}},
    Drawing{"outlined cell", {{1, 0, 4, 3}}, {{1, 0}, {4, 0}, {4, 3}, {1, 3}, {1, 0}}},
    Drawing{"cell past the bottom right", {{3, 2, 6, 4}}, {{3, 2}, {6, 2}, {6, 4}, {3, 4}, {3, 2}}},
    // One line alone, so that no other line covers the end point it leaves bare.
    Drawing{"rightwards", {}, {{1, 1}, {4, 1}}},
    Drawing{"leftwards", {}, {{5, 2}, {2, 2}}},
    Drawing{"downwards", {}, {{1, 0}, {1, 3}}},
    Drawing{"upwards", {}, {{4, 3}, {4, 0}}},
    Drawing{"leftwards and upwards", {}, {{5, 3}, {2, 3}, {2, 0}, {0, 0}}},
    Drawing{"through and past the image", {}, {{-2, 1}, {9, 1}, {9, -5}, {0, -5}, {0, 10}, {-3, 10}, {-3, 2}}},
    Drawing{"zero-length and one-pixel lines", {}, {{2, 2}, {2, 2}, {3, 2}, {3, 2}, {3, 3}}},
    Drawing{"just outside every edge", {}, {{-1, -1}, {6, -1}, {6, 4}, {-1, 4}, {-1, -1}}}));

}  // namespace
}  // namespace orvane
