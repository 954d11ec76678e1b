// dialog_driver COMMAND [ARG]: looks at and works the real Orvane dialog
// from another process, for the end-to-end tests. Texts are printed as UTF-8.
//   wait                 until the dialog is shown (10 s at most)
//   gone                 until the dialog has closed (10 s at most)
//   text ID              the text of control ID
//   centre ID            the screen position of control ID's centre: "X Y"
//   messagebox           the text of the dialog's message box (5 s at most)
//   redraw               repaints the dialog (the desktop may paint over it)
//   runners              how many processes are named exactly vornrun.exe
#include <windows.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr wchar_t Caption[] = L"Orvane桌面壁纸软件v1.0";

HWND FindDialog() { return FindWindowW(L"#32770", Caption); }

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

struct MessageBoxSearch {
    HWND dialog;
    DWORD process;
    HWND found;
};

BOOL CALLBACK FindMessageBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<MessageBoxSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (window != search->dialog && process == search->process && IsWindowVisible(window) &&
        lstrcmpW(className, L"#32770") == 0) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK AppendStaticText(HWND child, LPARAM text) {
    wchar_t className[16] = {};
    GetClassNameW(child, className, 16);
    if (lstrcmpiW(className, L"Static") == 0) *reinterpret_cast<std::wstring*>(text) += WindowText(child);
    return TRUE;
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

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    const std::string command = argv[1];
    const int id = argc > 2 ? std::atoi(argv[2]) : 0;

    if (command == "runners") {
        std::printf("%d\n", CountRunners());
        return 0;
    }
    if (command == "wait")
        return WaitFor(10000, [] { return FindDialog() && IsWindowVisible(FindDialog()); }) ? 0 : 1;
    if (command == "gone") return WaitFor(10000, [] { return !FindDialog(); }) ? 0 : 1;

    HWND dialog = FindDialog();
    if (!dialog) {
        std::fprintf(stderr, "dialog_driver: no dialog\n");
        return 1;
    }
    if (command == "text") {
        PrintUtf8(WindowText(GetDlgItem(dialog, id)));
    } else if (command == "centre") {
        RECT r{};
        GetWindowRect(id ? GetDlgItem(dialog, id) : dialog, &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else if (command == "messagebox") {
        MessageBoxSearch search{dialog, 0, nullptr};
        GetWindowThreadProcessId(dialog, &search.process);
        if (!WaitFor(5000, [&] {
                EnumWindows(FindMessageBox, reinterpret_cast<LPARAM>(&search));
                return search.found != nullptr;
            }))
            return 1;
        std::wstring text;
        EnumChildWindows(search.found, AppendStaticText, reinterpret_cast<LPARAM>(&text));
        PrintUtf8(text);
    } else if (command == "redraw") {
        RedrawWindow(dialog, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    } else {
        return 2;
    }
    return 0;
}
