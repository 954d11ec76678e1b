#pragma once

#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "grid/Colours.h"
#include "tests/win/BitmapPixels.h"
#include "tests/win/TestHandles.h"

namespace orvane {

inline COLORREF ToColorRef(Rgb c) { return RGB(c.r, c.g, c.b); }

// A surface for DrawDayGrid (tests/support/WholeDayGrid.h) on the
// platform's device context, drawn the way a GDI program draws: a bitmap
// compatible with the screen, ExtTextOut fills (what CDC::FillSolidRect
// does) and a one-pixel solid pen. The tests' oracle for the pictures the
// product writes, which shares no code with the product's raster rules.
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

}  // namespace orvane
