#pragma once

#include <objbase.h>

namespace orvane {

// COM initialised on the calling thread for as long as it lives, as the
// shell's functions need before they run (ShellExecute may load shell
// extensions, which are COM objects): a single-threaded apartment without
// OLE1's DDE, as Microsoft documents for ShellExecuteEx.
class ComApartment {
public:
    ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)) {}
    // Every successful call, S_FALSE too (COM was initialised on the
    // thread already), is paired with an uninitialise.
    ~ComApartment() {
        if (SUCCEEDED(result_)) CoUninitialize();
    }
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // Whether COM can be used on this thread.
    explicit operator bool() const { return SUCCEEDED(result_); }

private:
    HRESULT result_;
};

}  // namespace orvane
