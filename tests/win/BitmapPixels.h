#pragma once

#include <windows.h>

#include <vector>

#include "grid/Colours.h"

// A bitmap's pixels as 32-bit values 0x00RRGGBB, rows top to bottom. The
// bitmap must not be selected into `dc`.
inline std::vector<DWORD> TopDownPixels(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(width) * height);
    GetDIBits(dc, bitmap, 0, height, pixels.data(), &format, DIB_RGB_COLORS);
    for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

inline DWORD Packed(orvane::Rgb c) { return (DWORD{c.r} << 16) | (DWORD{c.g} << 8) | c.b; }
