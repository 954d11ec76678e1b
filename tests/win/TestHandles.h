#pragma once

#include <windows.h>

#include "framework/Unique_win.h"

// Owners of the handles that only the tests open: file searches, loaded
// DLLs, GDI objects and device contexts.

struct FindTraits {
    using Handle = HANDLE;
    static Handle None() { return INVALID_HANDLE_VALUE; }
    static void Close(Handle h) { FindClose(h); }
};

struct LibraryTraits {
    using Handle = HMODULE;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { FreeLibrary(h); }
};

template <class Object>
struct GdiObjectTraits {
    using Handle = Object;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { DeleteObject(h); }
};

// A device context of CreateCompatibleDC.
struct MemoryDcTraits {
    using Handle = HDC;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { DeleteDC(h); }
};

// The whole screen's device context, of GetDC(nullptr).
struct ScreenDcTraits {
    using Handle = HDC;
    static Handle None() { return nullptr; }
    static void Close(Handle h) { ReleaseDC(nullptr, h); }
};

using UniqueFind = orvane::Unique<FindTraits>;
using UniqueLibrary = orvane::Unique<LibraryTraits>;
using UniqueBitmap = orvane::Unique<GdiObjectTraits<HBITMAP>>;
using UniqueBrush = orvane::Unique<GdiObjectTraits<HBRUSH>>;
using UniquePen = orvane::Unique<GdiObjectTraits<HPEN>>;
using UniqueMemoryDc = orvane::Unique<MemoryDcTraits>;
using UniqueScreenDc = orvane::Unique<ScreenDcTraits>;

// Selects a GDI object into a device context for as long as it lives, then
// selects back the object it replaced, so that both can be deleted.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~Selection() { SelectObject(dc_, previous_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};
