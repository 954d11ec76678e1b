#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "picture/BmpLayout.h"
#include "picture/DayGridFile.h"
#include "tests/support/CollectingSink.h"
#include "tests/support/WholeDayGrid.h"
#include "tests/win/BitmapPixels.h"
#include "tests/win/GdiSurface.h"
#include "tests/win/TestHandles.h"

namespace orvane {
namespace {

// The pixels of a BMP file in memory as the platform reads them: its
// BITMAPINFO (the header after the file header, and the palette) and its
// pixel rows made into a bitmap by GDI.
std::vector<DWORD> PixelsGdiReads(const std::vector<std::uint8_t>& file, int width, int height) {
    constexpr std::size_t FileHeaderSize = 14;
    std::vector<DWORD> info((BmpLayout::HeaderSize - FileHeaderSize + 3) / 4);  // aligned as BITMAPINFO
    std::memcpy(info.data(), file.data() + FileHeaderSize, BmpLayout::HeaderSize - FileHeaderSize);
    const auto* bitmapInfo = reinterpret_cast<const BITMAPINFO*>(info.data());
    DWORD pixelsAt = 0;
    std::memcpy(&pixelsAt, file.data() + 10, sizeof pixelsAt);
    const UniqueScreenDc screen(GetDC(nullptr));
    const UniqueBitmap bitmap(CreateDIBitmap(screen.Get(), &bitmapInfo->bmiHeader, CBM_INIT,
                                             file.data() + pixelsAt, bitmapInfo, DIB_RGB_COLORS));
    if (!bitmap) return {};
    return TopDownPixels(screen.Get(), bitmap.Get(), width, height);
}

// The picture file the runner writes holds, pixel for pixel as the
// platform reads it, what GDI draws with the same calls: screens, and tiny
// or thin pictures, whose cells are narrower or lower than a pixel and
// whose outlines meet, coincide and fall off the picture's edges.
TEST(GdiMatch, DrawnFileIsWhatGdiDraws) {
    const struct {
        int width, height, lived;
    } cases[] = {
        {1920, 1080, 16519}, {1366, 768, 0}, {1080, 1920, 27375}, {1280, 1024, 143}, {333, 201, 9000},
        {1, 1, 0},           {7, 3, 221},    {16, 9, 16519},     {40, 300, 27374}, {27375, 1, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.lived << " lived");
        GdiSurface gdi(c.width, c.height);
        DrawDayGrid(gdi, c.width, c.height, c.lived);
        CollectingSink file;
        ASSERT_TRUE(DayGridFile(c.width, c.height, c.lived).WriteTo(file));

        const std::vector<DWORD> drawn = gdi.Pixels();
        const std::vector<DWORD> read = PixelsGdiReads(file.bytes, c.width, c.height);
        ASSERT_EQ(read.size(), drawn.size()) << "GDI did not read the file";
        int mismatches = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * c.width + x;
                if (read[at] != drawn[at] && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): file " << std::hex << read[at]
                                  << ", GDI " << drawn[at];
            }
        }
        EXPECT_EQ(0, mismatches);
    }
}

}  // namespace
}  // namespace orvane
