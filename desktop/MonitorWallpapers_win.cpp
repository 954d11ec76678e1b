// The wallpaper object is Windows 8's, and asked for only where Windows
// has it; the rest of the program keeps to Windows 7's declarations.
#define NTDDI_VERSION 0x06020000

#include "desktop/MonitorWallpapers_win.h"

#include <shobjidl.h>

#include "desktop/WallpaperPolicy_win.h"
#include "desktop/Wallpaper_win.h"

namespace orvane {
namespace {

// A text that COM allocated for its caller, freed with it.
class TaskText {
public:
    TaskText() = default;
    TaskText(const TaskText&) = delete;
    TaskText& operator=(const TaskText&) = delete;
    ~TaskText() { ComApartment::FreeTaskMemory(text_); }

    LPWSTR* Receive() { return &text_; }
    std::wstring Text() const { return text_ ? std::wstring(text_) : std::wstring(); }

private:
    LPWSTR text_ = nullptr;
};

}  // namespace

MonitorWallpapers::MonitorWallpapers() = default;
MonitorWallpapers::~MonitorWallpapers() = default;

IDesktopWallpaper* MonitorWallpapers::Object() {
    if (object_ || missing_) return object_.Get();
    // The runner's thread and Stop's wait without pumping messages.
    if (!com_) com_.emplace(ComThreading::PumpsNone);
    if (!*com_) {
        missing_ = true;
        return nullptr;
    }
    const HRESULT made = ComApartment::CreateInstance(CLSID_DesktopWallpaper, CLSCTX_ALL, IID_IDesktopWallpaper,
                                                      object_.ReceiveVoid());
    // Windows before 8 has no such class; any other failure may pass.
    if (made == REGDB_E_CLASSNOTREG) missing_ = true;
    if (FAILED(made)) object_.Reset();
    return object_.Get();
}

std::optional<std::vector<MonitorWallpapers::Monitor>> MonitorWallpapers::List() {
    // Where the desktop's shell ended, the object it served is gone: one
    // made anew once answers for the new shell.
    for (int attempt = 0; attempt < 2; ++attempt) {
        IDesktopWallpaper* const object = Object();
        if (!object) return std::nullopt;
        UINT count = 0;
        std::vector<Monitor> monitors;
        bool listed = SUCCEEDED(object->GetMonitorDevicePathCount(&count));
        for (UINT index = 0; listed && index < count; ++index) {
            TaskText id;
            RECT area{};
            listed = SUCCEEDED(object->GetMonitorDevicePathAt(index, id.Receive())) &&
                     SUCCEEDED(object->GetMonitorRECT(id.Text().c_str(), &area));
            // A monitor that is attached but shows no part of the desktop has
            // an empty rectangle, and needs no picture.
            if (listed && area.right > area.left && area.bottom > area.top)
                monitors.push_back(Monitor{id.Text(), area.right - area.left, area.bottom - area.top});
        }
        if (listed) return monitors;
        object_.Reset();
    }
    return std::nullopt;
}

bool MonitorWallpapers::Shows(const std::wstring& id, const FilePath& path) {
    IDesktopWallpaper* const object = Object();
    const std::optional<std::wstring> desktop = DesktopPath(path);
    if (!object || !desktop) return false;
    TaskText shown;
    DESKTOP_WALLPAPER_POSITION position = DWPOS_CENTER;
    return SUCCEEDED(object->GetWallpaper(id.c_str(), shown.Receive())) && SamePath(shown.Text(), *desktop) &&
           SUCCEEDED(object->GetPosition(&position)) && position == DWPOS_STRETCH;
}

WallpaperApply MonitorWallpapers::Apply(const std::wstring& id, const FilePath& path) {
    IDesktopWallpaper* const object = Object();
    if (!object) return WallpaperApply::Refused;
    const std::optional<std::wstring> desktop = DesktopPath(path);
    if (!desktop) return WallpaperApply::PathTooLong;
    // The position is every monitor's: set once, kept while it stays.
    DESKTOP_WALLPAPER_POSITION position = DWPOS_CENTER;
    const bool styled = (SUCCEEDED(object->GetPosition(&position)) && position == DWPOS_STRETCH) ||
                        SUCCEEDED(object->SetPosition(DWPOS_STRETCH));
    if (FAILED(object->SetWallpaper(id.c_str(), desktop->c_str()))) return WallpaperApply::Refused;
    if (!styled) return WallpaperApply::StyleRefused;
    return WallpaperIsSetByPolicy() ? WallpaperApply::KeptByPolicy : WallpaperApply::Applied;
}

void MonitorWallpapers::ClearAll() {
    const std::optional<std::vector<Monitor>> monitors = List();
    if (!monitors) return;
    for (const Monitor& monitor : *monitors) object_->SetWallpaper(monitor.id.c_str(), L"");
}

}  // namespace orvane
