#include "framework/ComApartment_win.h"

#include "framework/DllSearch_win.h"

namespace orvane {
namespace {

// Never freed: objects that COM made may outlive an apartment.
const SystemLibrary& Ole32() {
    static const SystemLibrary ole32(L"ole32.dll");
    return ole32;
}

}  // namespace

ComApartment::ComApartment(ComThreading threading) : result_(E_NOTIMPL) {
    using Initialize = HRESULT(WINAPI*)(void*, DWORD);
    const DWORD model = threading == ComThreading::PumpsMessages ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED;
    if (const auto initialize = Ole32().Find<Initialize>("CoInitializeEx"))
        result_ = initialize(nullptr, model | COINIT_DISABLE_OLE1DDE);
}

ComApartment::~ComApartment() {
    using Uninitialize = void(WINAPI*)();
    if (!SUCCEEDED(result_)) return;
    if (const auto uninitialize = Ole32().Find<Uninitialize>("CoUninitialize")) uninitialize();
}

HRESULT ComApartment::CreateInstance(REFCLSID type, DWORD context, REFIID id, void** object) {
    using Create = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
    const auto create = Ole32().Find<Create>("CoCreateInstance");
    return create ? create(type, nullptr, context, id, object) : E_NOTIMPL;
}

void ComApartment::FreeTaskMemory(void* memory) {
    using Free = void(WINAPI*)(void*);
    if (!memory) return;
    if (const auto free = Ole32().Find<Free>("CoTaskMemFree")) free(memory);
}

}  // namespace orvane
