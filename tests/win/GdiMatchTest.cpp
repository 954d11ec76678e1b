#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "grid/BmpLayout.h"
#include "grid/DayGrid.h"
#include "grid/DayGridFile.h"
#include "tests/win/BitmapPixels.h"
#include "tests/win/TestHandles.h"

namespace orvane {
namespace {

COLORREF ToColorRef(Rgb c) { return RGB(c.r, c.g, c.b); }

class CollectingSink final : public ByteSink {
public:
    bool Write(const std::uint8_t* data, std::size_t size) override {
        bytes.insert(bytes.end(), data, data + size);
        return true;
    }
    std::vector<std::uint8_t> bytes;
};

// The grid drawn through the platform's device context, the way a GDI
// program draws it: a bitmap compatible with the screen, ExtTextOut fills
// (what CDC::FillSolidRect does) and a one-pixel solid pen.
class GdiSurface {
public:
    GdiSurface(int width, int height)
        : width_(width), height_(height), screen_(GetDC(nullptr)),
          memory_(CreateCompatibleDC(screen_.Get())),
          bitmap_(CreateCompatibleBitmap(screen_.Get(), width, height)) {
        bitmapSelected_.emplace(memory_.Get(), bitmap_.Get());
    }

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
        SetBkColor(memory_.Get(), ToColorRef(colour));
        const RECT r{left, top, right, bottom};
        ExtTextOutW(memory_.Get(), 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    }
    void SetPenColour(Rgb colour) {
        UniquePen pen(CreatePen(PS_SOLID, 1, ToColorRef(colour)));
        penSelected_.emplace(memory_.Get(), pen.Get());
        pen_ = std::move(pen);  // the previous pen, no longer selected, is deleted
    }
    void MoveTo(int x, int y) { MoveToEx(memory_.Get(), x, y, nullptr); }
    void LineTo(int x, int y) { ::LineTo(memory_.Get(), x, y); }

    // GetDIBits reads a bitmap that no device context has selected.
    std::vector<DWORD> Pixels() {
        bitmapSelected_.reset();
        std::vector<DWORD> pixels = TopDownPixels(memory_.Get(), bitmap_.Get(), width_, height_);
        bitmapSelected_.emplace(memory_.Get(), bitmap_.Get());
        return pixels;
    }

private:
    int width_;
    int height_;
    UniqueScreenDc screen_;
    UniqueMemoryDc memory_;
    UniqueBitmap bitmap_;
    UniquePen pen_;
    // Declared last, so given back before the objects are deleted.
    std::optional<Selection> bitmapSelected_;
    std::optional<Selection> penSelected_;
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
