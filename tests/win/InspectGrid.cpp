// inspect_grid FILE: loads a day-grid BMP with the platform's own loader and
// prints "WIDTH HEIGHT LIVED REMAINING OTHER": the cells whose centre pixel
// is the lived colour, the remaining colour, or anything else.
#include <windows.h>

#include <cstdio>
#include <vector>

#include "grid/Colours.h"
#include "grid/DayCount.h"
#include "grid/GridLayout.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: inspect_grid FILE\n");
        return 2;
    }
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(nullptr, argv[1], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
    if (!bitmap) {
        std::fprintf(stderr, "inspect_grid: cannot load %s\n", argv[1]);
        return 1;
    }
    BITMAP info{};
    GetObjectA(bitmap, sizeof info, &info);
    const int width = info.bmWidth;
    const int height = info.bmHeight;

    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    DeleteObject(bitmap);

    auto packed = [](orvane::Rgb c) { return (DWORD{c.r} << 16) | (DWORD{c.g} << 8) | c.b; };
    const orvane::GridLayout layout = orvane::ComputeGridLayout(width, height);
    int lived = 0, remaining = 0, other = 0;
    for (int i = 0; i < orvane::LifeSpanDays; ++i) {
        const orvane::CellRect r = orvane::CellRectangle(layout, i);
        const DWORD centre =
            pixels[static_cast<size_t>((r.top + r.bottom) / 2) * width + (r.left + r.right) / 2] & 0xFFFFFF;
        if (centre == packed(orvane::LivedColour)) ++lived;
        else if (centre == packed(orvane::RemainingColour)) ++remaining;
        else ++other;
    }
    std::printf("%d %d %d %d %d\n", width, height, lived, remaining, other);
    return 0;
}
