#pragma once

#include <objbase.h>

namespace orvane {

// How a thread takes part in COM: a single-threaded apartment must pump
// messages; a thread that waits without doing so joins the multithreaded
// one.
enum class ComThreading { PumpsMessages, PumpsNone };

// COM initialised on the calling thread for as long as it lives, as the
// shell's functions need before they run (ShellExecute may load shell
// extensions, which are COM objects): a single-threaded apartment without
// OLE1's DDE, as Microsoft documents for ShellExecuteEx, or for a thread
// that pumps no messages, the multithreaded apartment. COM's ole32.dll is
// loaded from the system folder when the first apartment is made
// (LoadSystemLibrary): the runner loads it only where several monitors
// are present, for the desktop's wallpaper object.
class ComApartment {
public:
    explicit ComApartment(ComThreading threading = ComThreading::PumpsMessages);
    // Every successful initialise, S_FALSE too (COM was initialised on the
    // thread already), is paired with an uninitialise.
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;

    // Whether COM can be used on this thread.
    explicit operator bool() const { return SUCCEEDED(result_); }

    // CoCreateInstance, for a thread that has an apartment.
    static HRESULT CreateInstance(REFCLSID type, DWORD context, REFIID id, void** object);
    // CoTaskMemFree, for what COM allocated for its caller.
    static void FreeTaskMemory(void* memory);

private:
    HRESULT result_;
};

}  // namespace orvane
