#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "framework/Unique_win.h"

// The tests' timing model for the Windows test programs, as
// tests/support/patience.sh has it for the scripts. A wait states its bound
// for an idle machine that runs the build natively; ORVANE_WAIT_SCALE, which
// the Wine session sets from tests/support/patience.numbers, stretches it
// for the way the build runs (emulated or not), and the bound
// follows the machine's load while it is waited out. Every wait still ends
// as soon as what it waits for is there.
namespace patience {

inline unsigned long Variable(const char* name, unsigned long otherwise) {
    char text[16] = {};
    const DWORD length = GetEnvironmentVariableA(name, text, sizeof text);
    const unsigned long value = length > 0 && length < sizeof text ? std::strtoul(text, nullptr, 10) : 0;
    return value > 0 ? value : otherwise;
}

inline unsigned long Scale() { return Variable("ORVANE_WAIT_SCALE", 1); }

// How slow the machine is now, in thousandths: 1000 when idle, and 1000
// more for each runnable task per core, by the busier of the last minute's
// average and the tasks running this moment. Read from the Linux side's
// load, which Wine shows on drive Z:; 1000 where there is none.
inline unsigned long SlownessNow() {
    const orvane::UniqueFile file(CreateFileW(L"Z:\\proc\\loadavg", GENERIC_READ,
                                              FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr));
    char text[128] = {};
    DWORD read = 0;
    double average = 0;
    unsigned running = 0;
    if (!file || !ReadFile(file.Get(), text, sizeof text - 1, &read, nullptr) ||
        std::sscanf(text, "%lf %*s %*s %u/", &average, &running) != 2)
        return 1000;
    const double load = std::max(average, running > 0 ? running - 1.0 : 0.0);  // less this reader
    return 1000 + static_cast<unsigned long>(load * 1000 / Variable("ORVANE_CORES", 1));
}

}  // namespace patience

// The bound for `idleMs` as this machine needs it now, as one number: for
// a call that takes a timeout.
inline DWORD Patient(DWORD idleMs) {
    return static_cast<DWORD>(static_cast<double>(idleMs) * patience::Scale() * patience::SlownessNow() / 1000);
}

// The bound for `idleMs`, used up more slowly the busier the machine is
// while it is waited out; after `wallMs` as they stand where a wait is for
// what the product itself takes first, such as the runner's minute.
class Patience {
public:
    explicit Patience(DWORD idleMs, DWORD wallMs = 0)
        : wallLeftMs_(wallMs), leftMs_(static_cast<double>(idleMs) * patience::Scale()), last_(GetTickCount64()) {}

    // Whether it is used up, counting the time since it was last asked.
    bool Exhausted() {
        const ULONGLONG now = GetTickCount64();
        ULONGLONG step = now - last_;
        last_ = now;
        const ULONGLONG fromWall = std::min(step, wallLeftMs_);
        wallLeftMs_ -= fromWall;
        step -= fromWall;
        leftMs_ -= static_cast<double>(step) * 1000 / patience::SlownessNow();
        return wallLeftMs_ == 0 && leftMs_ <= 0;
    }

private:
    ULONGLONG wallLeftMs_;
    double leftMs_;
    ULONGLONG last_;
};

// Whether `object` is signalled within the patient bound for `idleMs`.
inline bool WaitForObject(HANDLE object, DWORD idleMs) {
    for (Patience patience(idleMs);;) {
        const DWORD waited = WaitForSingleObject(object, 100);
        if (waited == WAIT_OBJECT_0) return true;
        if (waited != WAIT_TIMEOUT || patience.Exhausted()) return false;
    }
}
