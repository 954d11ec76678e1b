#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "grid/BmpLayout.h"
#include "grid/DayGrid.h"
#include "grid/DayGridFile.h"
#include "tests/win/BitmapPixels.h"

namespace orvane {
namespace {

COLORREF ToColorRef(Rgb c) { return RGB(c.r, c.g, c.b); }

// The grid drawn through the platform's device context, the way a GDI
// program draws it: a bitmap compatible with the screen, ExtTextOut fills
// (what CDC::FillSolidRect does) and a one-pixel solid pen.
class GdiSurface {
public:
    GdiSurface(int width, int height)
        : width_(width), height_(height), screen_(GetDC(nullptr)),
          memory_(CreateCompatibleDC(screen_)),
          bitmap_(CreateCompatibleBitmap(screen_, width, height)),
          previousBitmap_(SelectObject(memory_, bitmap_)) {}
    ~GdiSurface() {
        SelectObject(memory_, previousBitmap_);
        if (pen_) DeleteObject(SelectObject(memory_, previousPen_));
        DeleteObject(bitmap_);
        DeleteDC(memory_);
        ReleaseDC(nullptr, screen_);
    }
    GdiSurface(const GdiSurface&) = delete;
    GdiSurface& operator=(const GdiSurface&) = delete;

    void FillSolidRect(int left, int top, int right, int bottom, Rgb colour) {
        SetBkColor(memory_, ToColorRef(colour));
        const RECT r{left, top, right, bottom};
        ExtTextOutW(memory_, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
    }
    void SetPenColour(Rgb colour) {
        HPEN pen = CreatePen(PS_SOLID, 1, ToColorRef(colour));
        HGDIOBJ previous = SelectObject(memory_, pen);
        if (pen_) DeleteObject(previous); else previousPen_ = previous;
        pen_ = pen;
    }
    void MoveTo(int x, int y) { MoveToEx(memory_, x, y, nullptr); }
    void LineTo(int x, int y) { ::LineTo(memory_, x, y); }

    std::vector<DWORD> Pixels() const {
        SelectObject(memory_, previousBitmap_);
        std::vector<DWORD> pixels = TopDownPixels(memory_, bitmap_, width_, height_);
        SelectObject(memory_, bitmap_);
        return pixels;
    }

private:
    int width_;
    int height_;
    HDC screen_;
    HDC memory_;
    HBITMAP bitmap_;
    HGDIOBJ previousBitmap_;
    HPEN pen_ = nullptr;
    HGDIOBJ previousPen_ = nullptr;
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
        const std::vector<std::uint8_t> file = DrawDayGridFile(c.width, c.height, c.lived);
        const BmpLayout layout(c.width, c.height);

        const std::vector<DWORD> drawn = gdi.Pixels();
        int mismatches = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const std::uint8_t* pixel = file.data() + layout.PixelOffset(x, y);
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
