// A stand-in for Windows' desktop wallpaper object (CLSID_DesktopWallpaper,
// IDesktopWallpaper, Windows 8 on), which Wine lacks, written from
// Microsoft's description of it: an in-process server that lists the
// monitors EnumDisplayMonitors gives, in that order, by their device names,
// with their rectangles, and keeps each monitor's wallpaper and the one
// position as set, in HKCU\Software\Orvane tests\DesktopWallpaper, so that
// every process of the session sees the same desktop. Each call is logged,
// a line each ("PID Method arguments"), to the file beside the DLL of its
// name with ".log" for ".dll". Registered in a test's prefix under
// HKLM\Software\Classes\CLSID, where Wine's COM finds it.
#define NTDDI_VERSION 0x06020000

#include <windows.h>
#include <shobjidl.h>

#include <new>
#include <string>
#include <vector>

namespace {

// Holds one REG_SZ value per monitor, named by its device name, beside the one REG_DWORD named by
// PositionValue.
constexpr wchar_t StateKey[] = L"Software\\Orvane tests\\DesktopWallpaper";
constexpr wchar_t PositionValue[] = L"Position";

// Set in DllMain. Log needs this handle because a null one would give the path of the host
// program, not of the DLL.
HMODULE self = nullptr;

// A failure here is swallowed: a log that cannot be written never changes what the logged method
// returns.
void Log(const std::wstring& line) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    // Zero means the path could not be read, and with fewer than three characters the write below
    // would start before the buffer.
    if (length < 4) return;
    // Overwrites the last three characters and leaves the dot: for "x.dll" the length is 5, so
    // "log" goes in at index 2.
    lstrcpyW(path + length - 3, L"log");
    // Append access alone makes each write land at the file's current end, and the sharing mode
    // lets several processes hold the log open at once, so their lines do not overwrite each
    // other.
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return;
    const std::wstring text = std::to_wstring(GetCurrentProcessId()) + L" " + line + L"\n";
    // The length -1 makes the size count the terminating null, which the write below leaves out:
    // "12 Enable 1" and its newline give 13, and 12 bytes are written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(file, utf8.data(), static_cast<DWORD>(utf8.size() - 1), &written, nullptr);
    CloseHandle(file);
}

// Makes a null argument visible in the log; building a std::wstring from a null pointer is
// undefined.
std::wstring Shown(LPCWSTR text) { return text ? std::wstring(text) : std::wstring(L"(null)"); }

struct Monitor {
    std::wstring id;
    RECT area;
};

BOOL CALLBACK AddMonitor(HMONITOR handle, HDC, LPRECT, LPARAM list) {
    MONITORINFOEXW info{};
    // The size of the extended structure is what tells GetMonitorInfoW to fill in szDevice as
    // well.
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(handle, &info))
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(Monitor{info.szDevice, info.rcMonitor});
    // Goes on with the next monitor even where this one gave no information and was left out.
    return TRUE;
}

// Enumerated afresh on each call, so an index or name holds only as long as the set of monitors
// stays the same.
std::vector<Monitor> Monitors() {
    std::vector<Monitor> monitors;
    EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    return monitors;
}

// The comparison is exact, case included. `id` must not be null; the callers check that first.
bool Known(LPCWSTR id) {
    for (const Monitor& monitor : Monitors()) {
        if (monitor.id == id) return true;
    }
    return false;
}

// Empty both for a monitor whose wallpaper was never set and for one set to an empty text.
std::wstring StoredWallpaper(const std::wstring& id) {
    wchar_t data[32768] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    if (RegGetValueW(HKEY_CURRENT_USER, StateKey, id.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return {};
    return data;
}

// Creates the key on first use, so nothing has to prepare it. `size` is in bytes and, for a text,
// includes the terminating null.
bool Store(const std::wstring& name, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, StateKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    const bool stored = RegSetValueExW(key, name.c_str(), 0, type, static_cast<const BYTE*>(data), size) == ERROR_SUCCESS;
    RegCloseKey(key);
    return stored;
}

// The caller owns the copy and frees it with CoTaskMemFree, as COM asks of returned strings. An
// empty text still gets an allocation, for its null.
HRESULT TaskCopy(const std::wstring& text, LPWSTR* out) {
    if (!out) return E_POINTER;
    *out = static_cast<LPWSTR>(CoTaskMemAlloc((text.size() + 1) * sizeof(wchar_t)));
    if (!*out) return E_OUTOFMEMORY;
    lstrcpyW(*out, text.c_str());
    return S_OK;
}

// Keeps nothing but its reference count: wallpapers and position are read from the registry at
// each call, so separate instances agree.
class DesktopWallpaper final : public IDesktopWallpaper {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDesktopWallpaper)) {
            *object = static_cast<IDesktopWallpaper*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The decremented value is kept in a local because the member is gone after the delete.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return left;
    }

    HRESULT STDMETHODCALLTYPE SetWallpaper(LPCWSTR monitorID, LPCWSTR wallpaper) override {
        // Logged ahead of the checks, so that refused calls show up too.
        Log(L"SetWallpaper " + Shown(monitorID) + L" " + Shown(wallpaper));
        if (!wallpaper) return E_INVALIDARG;
        // In bytes with the null: "C:\a.bmp" has 8 characters and gives 18.
        const DWORD size = static_cast<DWORD>((lstrlenW(wallpaper) + 1) * sizeof(wchar_t));
        if (!monitorID) {
            // Setting all monitors writes each one's own value; there is no shared entry that a
            // monitor attached later would inherit.
            for (const Monitor& monitor : Monitors()) Store(monitor.id, REG_SZ, wallpaper, size);
            return S_OK;
        }
        // Keeps arbitrary names out of the key, among them "Position", which would replace the
        // stored position.
        if (!Known(monitorID)) return E_INVALIDARG;
        return Store(monitorID, REG_SZ, wallpaper, size) ? S_OK : E_FAIL;
    }
    // With no monitor: the one wallpaper that all show, or S_FALSE and an
    // empty text where they show different ones.
    HRESULT STDMETHODCALLTYPE GetWallpaper(LPCWSTR monitorID, LPWSTR* wallpaper) override {
        Log(L"GetWallpaper " + Shown(monitorID));
        if (monitorID) {
            if (!Known(monitorID)) return E_INVALIDARG;
            return TaskCopy(StoredWallpaper(monitorID), wallpaper);
        }
        const std::vector<Monitor> monitors = Monitors();
        // With no monitors this stays empty, the loop is skipped and the answer is S_OK with an
        // empty text.
        const std::wstring first = monitors.empty() ? std::wstring() : StoredWallpaper(monitors.front().id);
        for (const Monitor& monitor : monitors) {
            if (StoredWallpaper(monitor.id) != first) {
                const HRESULT copied = TaskCopy(L"", wallpaper);
                // S_FALSE counts as success, so a failed copy has to be returned in its place or
                // the caller would take it for an answer.
                return FAILED(copied) ? copied : S_FALSE;
            }
        }
        return TaskCopy(first, wallpaper);
    }
    HRESULT STDMETHODCALLTYPE GetMonitorDevicePathAt(UINT monitorIndex, LPWSTR* monitorID) override {
        Log(L"GetMonitorDevicePathAt " + std::to_wstring(monitorIndex));
        const std::vector<Monitor> monitors = Monitors();
        // Indexes start at zero: with two monitors, 0 and 1 are answered and 2 is refused.
        if (monitorIndex >= monitors.size()) return E_INVALIDARG;
        return TaskCopy(monitors[monitorIndex].id, monitorID);
    }
    HRESULT STDMETHODCALLTYPE GetMonitorDevicePathCount(UINT* count) override {
        Log(L"GetMonitorDevicePathCount");
        if (!count) return E_POINTER;
        *count = static_cast<UINT>(Monitors().size());
        return S_OK;
    }
    // Logged after the search, so that the line can carry the rectangle found. A null monitor
    // matches none and is logged as unknown.
    HRESULT STDMETHODCALLTYPE GetMonitorRECT(LPCWSTR monitorID, RECT* displayRect) override {
        if (!displayRect) return E_POINTER;
        for (const Monitor& monitor : Monitors()) {
            if (monitorID && monitor.id == monitorID) {
                *displayRect = monitor.area;
                const RECT& a = monitor.area;
                Log(L"GetMonitorRECT " + monitor.id + L" " + std::to_wstring(a.left) + L"," + std::to_wstring(a.top) +
                    L"," + std::to_wstring(a.right) + L"," + std::to_wstring(a.bottom));
                return S_OK;
            }
        }
        Log(L"GetMonitorRECT " + Shown(monitorID) + L" unknown");
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE SetBackgroundColor(COLORREF) override { return Unused(L"SetBackgroundColor"); }
    HRESULT STDMETHODCALLTYPE GetBackgroundColor(COLORREF*) override { return Unused(L"GetBackgroundColor"); }
    HRESULT STDMETHODCALLTYPE SetPosition(DESKTOP_WALLPAPER_POSITION position) override {
        Log(L"SetPosition " + std::to_wstring(position));
        const DWORD value = position;
        return Store(PositionValue, REG_DWORD, &value, sizeof value) ? S_OK : E_FAIL;
    }
    // Windows' own default is Fill.
    HRESULT STDMETHODCALLTYPE GetPosition(DESKTOP_WALLPAPER_POSITION* position) override {
        Log(L"GetPosition");
        if (!position) return E_POINTER;
        // Fill stands as the answer until SetPosition has stored a value, which is why the read's
        // result is not looked at.
        DWORD value = DWPOS_FILL, size = sizeof value;
        RegGetValueW(HKEY_CURRENT_USER, StateKey, PositionValue, RRF_RT_REG_DWORD, nullptr, &value, &size);
        *position = static_cast<DESKTOP_WALLPAPER_POSITION>(value);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetSlideshow(IShellItemArray*) override { return Unused(L"SetSlideshow"); }
    HRESULT STDMETHODCALLTYPE GetSlideshow(IShellItemArray**) override { return Unused(L"GetSlideshow"); }
    HRESULT STDMETHODCALLTYPE SetSlideshowOptions(DESKTOP_SLIDESHOW_OPTIONS, UINT) override {
        return Unused(L"SetSlideshowOptions");
    }
    HRESULT STDMETHODCALLTYPE GetSlideshowOptions(DESKTOP_SLIDESHOW_OPTIONS*, UINT*) override {
        return Unused(L"GetSlideshowOptions");
    }
    HRESULT STDMETHODCALLTYPE AdvanceSlideshow(LPCWSTR, DESKTOP_SLIDESHOW_DIRECTION) override {
        return Unused(L"AdvanceSlideshow");
    }
    HRESULT STDMETHODCALLTYPE GetStatus(DESKTOP_SLIDESHOW_STATE*) override { return Unused(L"GetStatus"); }
    // Only logged: the stored wallpapers stay as they are and GetWallpaper goes on returning them.
    HRESULT STDMETHODCALLTYPE Enable(BOOL enable) override {
        Log(L"Enable " + std::to_wstring(enable));
        return S_OK;
    }

private:
    // Leaves a trace of the call in the log before refusing it; the caller's output arguments are
    // not touched.
    HRESULT Unused(const wchar_t* name) {
        Log(name);
        return E_NOTIMPL;
    }

    // The first reference belongs to CreateInstance, which gives it up once QueryInterface has
    // run.
    LONG references_ = 1;
};

// One static object serves every request and is never deleted, so its counts are constants and its
// QueryInterface adds no reference.
class Factory final : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (!object) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID id, void** object) override {
        Log(L"CreateInstance");
        if (outer) return CLASS_E_NOAGGREGATION;
        DesktopWallpaper* const made = new (std::nothrow) DesktopWallpaper;
        if (!made) return E_OUTOFMEMORY;
        const HRESULT asked = made->QueryInterface(id, object);
        // After a successful query the count goes from 2 to 1, the caller's own; after a failed
        // one it goes from 1 to 0 and the object deletes itself.
        made->Release();
        return asked;
    }
    // Nothing to count, as DllCanUnloadNow never agrees to unloading.
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory factory;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) self = instance;
    return TRUE;
}

// COM's way in: it asks here for the factory, whose CreateInstance then makes the wallpaper
// object.
extern "C" HRESULT WINAPI DllGetClassObject(REFCLSID type, REFIID id, void** object) {
    if (!IsEqualCLSID(type, CLSID_DesktopWallpaper)) return CLASS_E_CLASSNOTAVAILABLE;
    return factory.QueryInterface(id, object);
}

// Keeps the DLL loaded for as long as COM asks first, since no count of live objects is kept that
// could tell when their code is no longer needed.
extern "C" HRESULT WINAPI DllCanUnloadNow() { return S_FALSE; }
