#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "grid/BmpLayout.h"
#include "grid/DayGrid.h"
#include "grid/DayGridFile.h"
#include "tests/win/BitmapPixels.h"
#include "tests/win/GdiSurface.h"

namespace orvane {
namespace {

class CollectingSink final : public ByteSink {
public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

// The picture file the runner writes holds, pixel for pixel, what GDI draws
// with the same calls.
TEST(GdiMatch, DrawnFileIsWhatGdiDraws) {
    const struct {
        int width, height, lived;
    } cases[] = {
        {1920, 1080, 16519}, {1366, 768, 0}, {1080, 1920, 27375}, {1280, 1024, 143}, {333, 201, 9000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << ", " << c.lived << " lived");
        GdiSurface gdi(c.width, c.height);
        DrawDayGrid(gdi, c.width, c.height, c.lived);
        CollectingSink file;
        ASSERT_TRUE(DayGridFile(c.width, c.height, c.lived).WriteTo(file));
        const BmpLayout layout(c.width, c.height);

        const std::vector<DWORD> drawn = gdi.Pixels();
        int mismatches = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* pixel = file.bytes.data() + layout.PixelOffset(x, y);
                const DWORD expected = Packed(Rgb{pixel[2], pixel[1], pixel[0]});
                const DWORD actual = drawn[static_cast<size_t>(y) * c.width + x];
                if (expected != actual && ++mismatches <= 5)
                    ADD_FAILURE() << "pixel (" << x << ", " << y << "): file " << std::hex
                                  << expected << ", GDI " << actual;
            }
        }
        EXPECT_EQ(0, mismatches);
    }
}

}  // namespace
}  // namespace orvane
