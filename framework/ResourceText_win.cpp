#include "framework/ResourceText_win.h"

#include "framework/WinApp_win.h"

namespace orvane {

std::wstring LoadText(UINT id) {
    // With no buffer to fill, LoadStringW points at the resource's own
    // text, which is not terminated, and returns its length.
    const wchar_t* text = nullptr;
    const int length = LoadStringW(AfxGetInstanceHandle(), id, reinterpret_cast<wchar_t*>(&text), 0);
    return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

}  // namespace orvane
