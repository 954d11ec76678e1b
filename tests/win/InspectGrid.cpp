// inspect_grid FILE: loads a day-grid BMP with the platform's own loader and
// prints "WIDTH HEIGHT LIVED REMAINING OTHER UNLIKE": the cells whose centre
// pixel is the lived colour, the remaining colour, or anything else, and the
// pixels that differ from the grid GDI draws at that size with LIVED days.
#include <windows.h>

#include <cstddef>
#include <cstdio>
#include <vector>

#include "grid/Colours.h"
#include "grid/DayCount.h"
#include "grid/GridLayout.h"
#include "tests/support/WholeDayGrid.h"
#include "tests/win/BitmapPixels.h"
#include "tests/win/GdiSurface.h"
#include "tests/win/TestHandles.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: inspect_grid FILE\n");
        return 2;
    }
    const UniqueBitmap bitmap(static_cast<HBITMAP>(
        LoadImageA(nullptr, argv[1], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION)));
    if (!bitmap) {
        std::fprintf(stderr, "inspect_grid: cannot load %s\n", argv[1]);
        return 1;
    }
    BITMAP info{};
    GetObjectA(bitmap.Get(), sizeof info, &info);
    const int width = info.bmWidth;
    const int height = info.bmHeight;
    const std::vector<DWORD> pixels =
        TopDownPixels(UniqueScreenDc(GetDC(nullptr)).Get(), bitmap.Get(), width, height);

    const orvane::GridLayout layout = orvane::ComputeGridLayout(width, height);
    int lived = 0, remaining = 0, other = 0;
    for (int i = 0; i < orvane::LifeSpanDays; ++i) {
        const orvane::CellRect r = orvane::CellRectangle(layout, i);
        const DWORD centre =
            pixels[static_cast<size_t>((r.top + r.bottom) / 2) * width + (r.left + r.right) / 2];
        if (centre == Packed(orvane::LivedColour)) ++lived;
        else if (centre == Packed(orvane::RemainingColour)) ++remaining;
        else ++other;
    }

    orvane::GdiSurface gdi(width, height);
    orvane::DrawDayGrid(gdi, width, height, lived);
    const std::vector<DWORD> drawn = gdi.Pixels();
    long unlike = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) unlike += pixels[i] != drawn[i];
    std::printf("%d %d %d %d %d %ld\n", width, height, lived, remaining, other, unlike);
    return 0;
}
