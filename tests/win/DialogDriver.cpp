// dialog_driver COMMAND [ARG...]: looks at and works the real Orvane dialogs
// from another process, for the end-to-end tests. Texts are printed as UTF-8.
// Where several dialogs are open, N counts them from the left (0 first).
//   wait                 until a dialog is shown (10 s at most)
//   gone                 until every dialog has closed (10 s at most)
//   count                how many dialogs are open
//   spread               places the dialogs side by side from the left edge
//   text ID              the text of control ID
//   centre ID [N]        the screen position of control ID's centre: "X Y"
//   messagebox           the text of a dialog's message box (5 s at most)
//   icon                 which standard icon that message box shows: warning,
//                        error, information, question, other or none
//   redraw               repaints the dialogs (the desktop may paint over them)
//   runners              how many processes are named exactly vornrun.exe
#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr wchar_t Caption[] = L"Orvane桌面壁纸软件v1.0";

template <class Condition>
bool WaitFor(int milliseconds, Condition condition) {
    for (int waited = 0; waited <= milliseconds; waited += 50, Sleep(50))
        if (condition()) return true;
    return false;
}

void PrintUtf8(const std::wstring& text) {
    char bytes[4096] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    std::printf("%s\n", bytes);
}

std::wstring WindowText(HWND window) {
    wchar_t text[1024] = {};
    SendMessageW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    return text;
}

bool IsDialogBox(HWND window) {
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    return lstrcmpW(className, L"#32770") == 0;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM dialogs) {
    if (IsDialogBox(window) && WindowText(window) == Caption)
        reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(window);
    return TRUE;
}

// The open dialogs, from left to right.
std::vector<HWND> Dialogs() {
    std::vector<HWND> dialogs;
    EnumWindows(CollectDialog, reinterpret_cast<LPARAM>(&dialogs));
    std::stable_sort(dialogs.begin(), dialogs.end(), [](HWND a, HWND b) {
        RECT ra{}, rb{};
        GetWindowRect(a, &ra);
        GetWindowRect(b, &rb);
        return ra.left < rb.left;
    });
    return dialogs;
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

struct MessageBoxSearch {
    std::vector<DWORD> processes;
    HWND found = nullptr;
};

// A message box is another visible dialog box of a process that shows an
// Orvane dialog.
BOOL CALLBACK FindMessageBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<MessageBoxSearch*>(lParam);
    const bool ofADialog = std::find(search->processes.begin(), search->processes.end(),
                                     ProcessOf(window)) != search->processes.end();
    if (ofADialog && IsWindowVisible(window) && IsDialogBox(window) && WindowText(window) != Caption) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND WaitForMessageBox() {
    MessageBoxSearch search;
    for (HWND dialog : Dialogs()) search.processes.push_back(ProcessOf(dialog));
    WaitFor(5000, [&] {
        EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    });
    return search.found;
}

BOOL CALLBACK AppendStaticText(HWND child, LPARAM text) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Static") == 0) *reinterpret_cast<std::wstring*>(text) += WindowText(child);
    return TRUE;
}

BOOL CALLBACK FindIconControl(HWND child, LPARAM found) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Static") == 0 &&
        (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        *reinterpret_cast<HWND*>(found) = child;
        return FALSE;
    }
    return TRUE;
}

// The pixels of a width x height bitmap as 32-bit values, top row first.
std::vector<DWORD> Pixels(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<std::size_t>(width) * height);
    GetDIBits(dc, bitmap, 0, height, pixels.data(), &info, DIB_RGB_COLORS);
    for (DWORD& pixel : pixels) pixel &= 0xFFFFFF;
    return pixels;
}

// What the icon control shows on the screen, beside each standard icon
// drawn here the same size over the same background (its corner pixel):
// the name of the one that matches, "other" when none does.
std::string StandardIconShown(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    POINT origin{0, 0};
    ClientToScreen(control, &origin);
    const int width = client.right, height = client.bottom;

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    SelectObject(memory, previous);
    const std::vector<DWORD> shown = Pixels(memory, bitmap, width, height);

    const struct {
        const char* name;
        LPCSTR icon;
    } standard[] = {{"warning", IDI_WARNING},
                    {"error", IDI_ERROR},
                    {"information", IDI_INFORMATION},
                    {"question", IDI_QUESTION}};
    std::string match = "other";
    for (const auto& candidate : standard) {
        previous = SelectObject(memory, bitmap);
        const DWORD background = shown.empty() ? 0 : shown[0];
        HBRUSH brush = CreateSolidBrush(RGB(background >> 16 & 0xFF, background >> 8 & 0xFF,
                                            background & 0xFF));
        RECT all{0, 0, width, height};
        FillRect(memory, &all, brush);
        DeleteObject(brush);
        DrawIconEx(memory, 0, 0, LoadIconA(nullptr, candidate.icon), width, height, 0, nullptr,
                   DI_NORMAL);
        SelectObject(memory, previous);
        if (Pixels(memory, bitmap, width, height) == shown) match = candidate.name;
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return match;
}

int CountRunners() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32 entry{};
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry))
        count += std::strcmp(entry.szExeFile, "vornrun.exe") == 0;
    CloseHandle(snapshot);
    return count;
}

void Redraw(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string command = argv[1];
    const int id = argc > 2 ? std::atoi(argv[2]) : 0;
    const std::size_t which = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 0;

    if (command == "runners") {
        std::printf("%d\n", CountRunners());
        return 0;
    }
    if (command == "wait")
        return WaitFor(10000, [] {
                   const std::vector<HWND> dialogs = Dialogs();
                   return !dialogs.empty() && IsWindowVisible(dialogs[0]);
               })
                   ? 0
                   : 1;
    if (command == "gone") return WaitFor(10000, [] { return Dialogs().empty(); }) ? 0 : 1;
    if (command == "count") {
        std::printf("%zu\n", Dialogs().size());
        return 0;
    }

    const std::vector<HWND> dialogs = Dialogs();
    if (dialogs.size() <= which) {
        std::fprintf(stderr, "dialog_driver: no dialog %zu\n", which);
        return 1;
    }
    HWND dialog = dialogs[which];
    if (command == "text") {
        PrintUtf8(WindowText(GetDlgItem(dialog, id)));
    } else if (command == "centre") {
        RECT r{};
        GetWindowRect(id ? GetDlgItem(dialog, id) : dialog, &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else if (command == "spread") {
        int left = 0;
        for (HWND each : dialogs) {
            RECT r{};
            GetWindowRect(each, &r);
            SetWindowPos(each, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            left += r.right - r.left;
        }
    } else if (command == "messagebox" || command == "icon") {
        HWND box = WaitForMessageBox();
        if (!box) return 1;
        if (command == "messagebox") {
            std::wstring text;
            EnumChildWindows(box, AppendStaticText, reinterpret_cast<LPARAM>(&text));
            PrintUtf8(text);
            return 0;
        }
        HWND control = nullptr;
        EnumChildWindows(box, FindIconControl, reinterpret_cast<LPARAM>(&control));
        if (!control || !SendMessageW(control, STM_GETICON, 0, 0) || !IsWindowVisible(control)) {
            std::printf("none\n");
            return 0;
        }
        Redraw(box);
        std::printf("%s\n", StandardIconShown(control).c_str());
    } else if (command == "redraw") {
        for (HWND each : dialogs) Redraw(each);
    } else {
        return 2;
    }
    return 0;
}
