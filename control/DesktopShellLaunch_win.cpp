#include "control/DesktopShellLaunch_win.h"

#include <windows.h>
#include <exdisp.h>
#include <servprov.h>
#include <shldisp.h>
#include <shlobj.h>

#include "framework/ComApartment_win.h"
#include "framework/ComPtr_win.h"
#include "framework/DllSearch_win.h"
#include "framework/Unique_win.h"

namespace orvane {
namespace {

// OLE Automation's strings, from an oleaut32 loaded from the system folder
// when the desktop's shell is first asked, so that the runner never maps
// it.
const SystemLibrary& OleAut32() {
    static const SystemLibrary oleaut32(L"oleaut32.dll");
    return oleaut32;
}

// A BSTR of the text; nothing when it cannot be made.
BSTR MakeString(const std::wstring& text) {
    using Allocate = BSTR(WINAPI*)(const OLECHAR*, UINT);
    const auto allocate = OleAut32().Find<Allocate>("SysAllocStringLen");
    return allocate ? allocate(text.data(), static_cast<UINT>(text.size())) : nullptr;
}

void FreeString(BSTR text) {
    using Free = void(WINAPI*)(BSTR);
    if (const auto release = OleAut32().Find<Free>("SysFreeString")) release(text);
}

// A VARIANT that owns what it holds: nothing, a number or a string, of
// which only the string is freed.
class Variant {
public:
    Variant() = default;
    explicit Variant(const std::wstring& text) {
        V_VT(&value_) = VT_BSTR;
        V_BSTR(&value_) = MakeString(text);
    }
    explicit Variant(int number) {
        V_VT(&value_) = VT_I4;
        V_I4(&value_) = number;
    }
    ~Variant() {
        if (V_VT(&value_) == VT_BSTR) FreeString(V_BSTR(&value_));
    }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;

    VARIANT* Get() { return &value_; }
    // A text that holds no string could not be made.
    bool Made() const { return V_VT(&value_) != VT_BSTR || V_BSTR(&value_) != nullptr; }

private:
    // VT_EMPTY.
    VARIANT value_{};
};

// The shell's automation object of the desktop's own window, whose
// ShellExecute runs in the desktop's shell process.
ComPtr<IShellDispatch2> DesktopShellDispatch() {
    ComPtr<IShellWindows> windows;
    if (FAILED(ComApartment::CreateInstance(CLSID_ShellWindows, CLSCTX_ALL, IID_IShellWindows, windows.ReceiveVoid())))
        return {};
    Variant desktop(CSIDL_DESKTOP), none;
    long window = 0;
    ComPtr<IDispatch> found;
    // S_FALSE, a success code, reports that no window was found, so the result is compared with
    // S_OK.
    if (windows->FindWindowSW(desktop.Get(), none.Get(), SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, found.Receive()) !=
            S_OK ||
        !found)
        return {};
    ComPtr<IServiceProvider> services;
    ComPtr<IShellBrowser> browser;
    ComPtr<IShellView> view;
    ComPtr<IDispatch> background;
    ComPtr<IShellFolderViewDual> folderView;
    ComPtr<IDispatch> application;
    ComPtr<IShellDispatch2> shell;
    // Each call uses the pointer that an earlier one received; the || chain stops at the first
    // failure, before an empty pointer is used.
    if (FAILED(found->QueryInterface(IID_IServiceProvider, services.ReceiveVoid())) ||
        FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.ReceiveVoid())) ||
        FAILED(browser->QueryActiveShellView(view.Receive())) ||
        FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.ReceiveVoid())) ||
        FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.ReceiveVoid())) ||
        FAILED(folderView->get_Application(application.Receive())) ||
        FAILED(application->QueryInterface(IID_IShellDispatch2, shell.ReceiveVoid())))
        return {};
    return shell;
}

bool AskDesktopShell(const std::wstring& path, const std::wstring& folder) {
    // On a thread of its own, which has no COM yet.
    const ComApartment com;
    if (!com) return false;
    const ComPtr<IShellDispatch2> shell = DesktopShellDispatch();
    if (!shell) return false;
    BSTR file = MakeString(path);
    Variant arguments{std::wstring()}, directory(folder), verb(std::wstring(L"open")), show(SW_SHOWNORMAL);
    const bool made = file && arguments.Made() && directory.Made() && verb.Made();
    const bool started = made && SUCCEEDED(shell->ShellExecute(file, *arguments.Get(), *directory.Get(),
                                                               *verb.Get(), *show.Get()));
    FreeString(file);
    return started;
}

// How long the shell may take to take the request: it answers at once
// unless it hangs.
constexpr DWORD ShellAnswerMs = 15000;

// What a call to the shell needs, its own copy: a call that hangs outlives
// the wait for it. Whichever of the two lets go last deletes it.
struct ShellCall {
    std::wstring path;
    std::wstring folder;
    bool started = false;
    LONG owners = 2;
};

void LetGo(ShellCall* call) {
    if (InterlockedDecrement(&call->owners) == 0) delete call;
}

DWORD WINAPI RunShellCall(void* argument) {
    auto* const call = static_cast<ShellCall*>(argument);
    call->started = AskDesktopShell(call->path, call->folder);
    LetGo(call);
    return 0;
}

}  // namespace

bool StartThroughDesktopShell(const std::wstring& path, const std::wstring& folder) {
    auto* const call = new ShellCall{path, folder};
    const UniqueHandle thread(CreateThread(nullptr, 0, RunShellCall, call, 0, nullptr));
    if (!thread) {
        delete call;
        return false;
    }
    const bool answered = WaitForSingleObject(thread.Get(), ShellAnswerMs) == WAIT_OBJECT_0;
    const bool started = answered && call->started;
    LetGo(call);
    return started;
}

}  // namespace orvane
