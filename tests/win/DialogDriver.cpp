// dialog_driver COMMAND [ARG...]: looks at and works the real Orvane dialogs
// from another process, for the end-to-end tests. Texts are printed as UTF-8.
// Where several dialogs are open, N counts them from the left (0 first).
// Every wait has a bound, given below for an idle machine that runs natively
// and stretched for this one (tests/support/Patience_win.h); a wait that runs out
// exits with status 1.
//   wait [COUNT]         until COUNT dialogs (1 if not given) or more are shown
//                        (10 s)
//   gone                 until every dialog has closed (10 s)
//   spread               places the dialogs side by side from the left edge
//   text ID              the text of control ID
//   settext ID TEXT      sets the text of control ID of the first dialog, as
//                        pasting does, past the field's filter of typed keys
//   centre ID [N]        the screen position of control ID's centre: "X Y"
//   settle               until every dialog has finished the handler it is in
//                        and its Start or Stop (10 s); a handler showing
//                        a message box is not finished, but answers: wait for
//                        the box first
//   messagebox           the text of a dialog's message box (5 s)
//   boxes                how many message boxes the dialogs show
//   dismissed            until no dialog shows a message box, then settle
//                        (10 s)
//   box-in-front         until a dialog's message box is the foreground window
//                        and holds the keyboard focus, so that a key pressed
//                        now reaches it (5 s)
//   icon                 which standard icon that message box shows: warning,
//                        error, information, question, other or none
//   redraw               repaints the dialogs (the desktop may paint over them)
//   runners              how many processes of the session are named exactly
//                        vornrun.exe
//   runners-ended        until none is left, waiting on their handles (10 s)
//   exit-codes SECONDS   opens the runners there are now, prints "watching N",
//                        and once all have ended (SECONDS at most), each one's
//                        exit code on a line of its own
//   wallpaper PATH [WALL IDLE]
//                        until the desktop's wallpaper value is PATH (10 s;
//                        or WALL seconds as they stand, then IDLE)
//   codepage             the ANSI code page of the session's programs
#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "tests/win/ListedRunners.h"
#include "framework/Unique_win.h"
#include "res/resource.h"
#include "tests/win/BitmapPixels.h"
#include "tests/win/DesktopValueWait.h"
#include "tests/win/MessageBoxes.h"
#include "tests/win/TestHandles.h"
#include "tests/win/WaitUntil.h"
#include "tests/win/WindowQueries.h"

namespace {

constexpr wchar_t Caption[] = L"" ORVANE_DIALOG_CAPTION;
// What a dialog may take to open, close or finish its Start or Stop on an
// idle machine; waits stretch it for this one (tests/support/Patience_win.h).
constexpr DWORD DialogIdleMs = 10000;

// The wide command line: a path may be in any script.
std::vector<std::wstring> Arguments() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::wstring> arguments(argv, argv + (argv ? count : 0));
    LocalFree(argv);
    return arguments;
}

void PrintUtf8(const std::wstring& text) {
    char bytes[4096] = {};
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes, sizeof bytes - 1, nullptr, nullptr);
    std::printf("%s\n", bytes);
}

// The caption, which the system keeps: reading it sends the dialog nothing.
bool IsOrvaneDialog(HWND window) {
    wchar_t caption[64] = {};
    GetWindowTextW(window, caption, 64);
    return ClassNameIs(window, L"#32770") && lstrcmpW(caption, Caption) == 0;
}

BOOL CALLBACK CollectDialog(HWND window, LPARAM dialogs) {
    if (IsOrvaneDialog(window)) reinterpret_cast<std::vector<HWND>*>(dialogs)->push_back(window);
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

// The message boxes of the processes that show the dialogs.
std::vector<HWND> MessageBoxesOfDialogs() {
    std::vector<HWND> boxes;
    for (HWND dialog : Dialogs()) {
        const std::vector<HWND> shown = MessageBoxesOf(ProcessOf(dialog), dialog);
        boxes.insert(boxes.end(), shown.begin(), shown.end());
    }
    return boxes;
}

// Keys go to the foreground thread's focus window: until the box has been
// activated, a key pressed reaches its disabled owner and is lost.
bool TakesKeys(HWND box) {
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    return GetForegroundWindow() == box && GetGUIThreadInfo(GetWindowThreadProcessId(box, nullptr), &gui) &&
           gui.hwndFocus && (gui.hwndFocus == box || IsChild(box, gui.hwndFocus));
}

// A sent message returns once the window's thread takes its next message:
// after the handler it is in, or inside a modal loop that handler runs.
bool Answers(HWND window, DWORD withinMs) {
    return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, withinMs, nullptr) != 0;
}

// Start and Stop run on a thread of their own, with both buttons disabled
// until they have ended.
bool TurnEnded(HWND dialog) {
    return IsWindowEnabled(GetDlgItem(dialog, IDC_START)) && IsWindowEnabled(GetDlgItem(dialog, IDC_STOP));
}

bool Settle() {
    const DWORD bound = Patient(DialogIdleMs), start = GetTickCount();
    for (HWND dialog : Dialogs()) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= bound) return false;
        // A window gone meanwhile has no turn to end.
        if (!Answers(dialog, bound - waited)) {
            if (IsWindow(dialog)) return false;
            continue;
        }
        const DWORD answered = GetTickCount() - start;
        if (answered >= bound || !WaitAtMost(bound - answered, [dialog] { return TurnEnded(dialog); }))
            return false;
    }
    return true;
}


bool RunnersEnd(DWORD withinMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        std::vector<orvane::UniqueHandle> running;
        std::vector<HANDLE> handles;
        for (DWORD id : ListedRunners()) {
            // A runner gone since the snapshot has no identifier left to open.
            orvane::UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
            if (!process) continue;
            handles.push_back(process.Get());
            running.push_back(std::move(process));
        }
        if (handles.empty()) return true;
        const DWORD waited = GetTickCount() - start;
        if (waited >= withinMs) return false;
        WaitForMultipleObjects(static_cast<DWORD>(std::min<std::size_t>(handles.size(), MAXIMUM_WAIT_OBJECTS)),
                               handles.data(), TRUE, withinMs - waited);
    }
}

// For a runner that another process ends: the handles are open before it
// is told to end, so its exit code stays readable after it is gone.
int PrintExitCodes(DWORD withinMs) {
    std::vector<orvane::UniqueHandle> runners;
    std::vector<HANDLE> handles;
    for (DWORD id : ListedRunners()) {
        orvane::UniqueHandle process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
        if (!process) continue;
        handles.push_back(process.Get());
        runners.push_back(std::move(process));
    }
    std::printf("watching %zu\n", handles.size());
    std::fflush(stdout);
    if (handles.empty()) return 0;
    const DWORD count = static_cast<DWORD>(std::min<std::size_t>(handles.size(), MAXIMUM_WAIT_OBJECTS));
    if (WaitForMultipleObjects(count, handles.data(), TRUE, withinMs) != WAIT_OBJECT_0) return 1;
    for (HANDLE process : handles) {
        DWORD code = 0;
        if (!GetExitCodeProcess(process, &code)) return 1;
        std::printf("%lu\n", code);
    }
    return 0;
}

bool ShowsAnIcon(HWND control) {
    DWORD_PTR icon = 0;
    return control && IsWindowVisible(control) &&
           SendMessageTimeoutW(control, STM_GETICON, 0, 0, SMTO_NORMAL | SMTO_ABORTIFHUNG,
                               WindowAnswerMs(), &icon) &&
           icon;
}

// Repaints the window before returning, once its thread answers at all.
bool Redraw(HWND window) {
    if (!Answers(window, WindowAnswerMs())) return false;
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return true;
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

    const UniqueScreenDc screen(GetDC(nullptr));
    const UniqueMemoryDc memory(CreateCompatibleDC(screen.Get()));
    const UniqueBitmap bitmap(CreateCompatibleBitmap(screen.Get(), width, height));
    {
        const Selection drawing(memory.Get(), bitmap.Get());
        BitBlt(memory.Get(), 0, 0, width, height, screen.Get(), origin.x, origin.y, SRCCOPY);
    }
    const std::vector<DWORD> shown = TopDownPixels(memory.Get(), bitmap.Get(), width, height);
    const DWORD background = shown.empty() ? 0 : shown[0];
    const UniqueBrush brush(
        CreateSolidBrush(RGB(background >> 16 & 0xFF, background >> 8 & 0xFF, background & 0xFF)));

    const struct {
        const char* name;
        LPCSTR icon;
    } standard[] = {{"warning", IDI_WARNING},
                    {"error", IDI_ERROR},
                    {"information", IDI_INFORMATION},
                    {"question", IDI_QUESTION}};
    std::string match = "other";
    for (const auto& candidate : standard) {
        {
            const Selection drawing(memory.Get(), bitmap.Get());
            const RECT all{0, 0, width, height};
            FillRect(memory.Get(), &all, brush.Get());
            DrawIconEx(memory.Get(), 0, 0, LoadIconA(nullptr, candidate.icon), width, height, 0,
                       nullptr, DI_NORMAL);
        }
        if (TopDownPixels(memory.Get(), bitmap.Get(), width, height) == shown) match = candidate.name;
    }
    return match;
}

// Commands that need no dialog; -1 for one that is not among them.
int RunWithoutDialog(const std::vector<std::wstring>& arguments) {
    const std::wstring& command = arguments[1];
    if (command == L"wait") {
        const std::size_t count = arguments.size() > 2 ? std::wcstoul(arguments[2].c_str(), nullptr, 10) : 1;
        return WaitUntil(DialogIdleMs, [count] {
                   const std::vector<HWND> dialogs = Dialogs();
                   return dialogs.size() >= count &&
                          std::all_of(dialogs.begin(), dialogs.end(), IsWindowVisible);
               })
                   ? 0
                   : 1;
    }
    if (command == L"gone") return WaitUntil(DialogIdleMs, [] { return Dialogs().empty(); }) ? 0 : 1;
    if (command == L"settle") return Settle() ? 0 : 1;
    if (command == L"boxes") {
        std::printf("%zu\n", MessageBoxesOfDialogs().size());
        return 0;
    }
    if (command == L"dismissed")
        return WaitUntil(DialogIdleMs, [] { return MessageBoxesOfDialogs().empty(); }) && Settle() ? 0 : 1;
    if (command == L"box-in-front")
        return WaitUntil(5000, [] {
                   const std::vector<HWND> boxes = MessageBoxesOfDialogs();
                   return !boxes.empty() && TakesKeys(boxes.front());
               })
                   ? 0
                   : 1;
    if (command == L"runners") {
        std::printf("%zu\n", ListedRunners().size());
        return 0;
    }
    if (command == L"runners-ended") return RunnersEnd(Patient(DialogIdleMs)) ? 0 : 1;
    if (command == L"codepage") {
        std::printf("%u\n", GetACP());
        return 0;
    }
    if (command == L"exit-codes" && arguments.size() == 3)
        return PrintExitCodes(1000 * std::wcstoul(arguments[2].c_str(), nullptr, 10));
    if (command == L"wallpaper" && (arguments.size() == 3 || arguments.size() == 5)) {
        const Patience patience = arguments.size() == 5
                                      ? Patience(1000 * std::wcstoul(arguments[4].c_str(), nullptr, 10),
                                                 1000 * std::wcstoul(arguments[3].c_str(), nullptr, 10))
                                      : Patience(10000);
        return DesktopValueBecomes(L"Wallpaper", arguments[2], patience) ? 0 : 1;
    }
    return -1;
}

}  // namespace

int main() {
    const std::vector<std::wstring> arguments = Arguments();
    if (arguments.size() < 2) return 2;
    if (const int status = RunWithoutDialog(arguments); status >= 0) return status;

    const std::wstring& command = arguments[1];
    const int id = arguments.size() > 2 ? static_cast<int>(std::wcstol(arguments[2].c_str(), nullptr, 10)) : 0;
    const bool setsText = command == L"settext" && arguments.size() == 4;
    const std::size_t which = arguments.size() > 3 && !setsText ? std::wcstoul(arguments[3].c_str(), nullptr, 10) : 0;
    const std::vector<HWND> dialogs = Dialogs();
    if (dialogs.size() <= which) {
        std::fprintf(stderr, "dialog_driver: no dialog %zu\n", which);
        return 1;
    }
    HWND dialog = dialogs[which];
    if (command == L"text") {
        if (!Answers(dialog, WindowAnswerMs())) return 1;
        PrintUtf8(WindowText(GetDlgItem(dialog, id)));
    } else if (setsText) {
        if (!SendMessageTimeoutW(GetDlgItem(dialog, id), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(arguments[3].c_str()),
                                 SMTO_NORMAL, WindowAnswerMs(), nullptr))
            return 1;
    } else if (command == L"centre") {
        RECT r{};
        GetWindowRect(id ? GetDlgItem(dialog, id) : dialog, &r);
        std::printf("%ld %ld\n", (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    } else if (command == L"spread") {
        int left = 0;
        for (HWND each : dialogs) {
            // Moved by the dialog's own thread, once it answers.
            if (!Answers(each, WindowAnswerMs())) return 1;
            RECT r{};
            GetWindowRect(each, &r);
            SetWindowPos(each, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            left += r.right - r.left;
        }
    } else if (command == L"messagebox" || command == L"icon") {
        std::vector<HWND> boxes;
        if (!WaitUntil(5000, [&boxes] { return !(boxes = MessageBoxesOfDialogs()).empty(); })) return 1;
        HWND box = boxes.front();
        if (command == L"messagebox") {
            PrintUtf8(MessageBoxText(box));
            return 0;
        }
        HWND control = MessageBoxIconControl(box);
        if (!ShowsAnIcon(control)) {
            std::printf("none\n");
            return 0;
        }
        // A box is shown before it has painted, and on a busy machine the
        // screen may show no icon yet: read it again, after a repaint,
        // until a standard one shows.
        std::string shown = "other";
        WaitUntil(5000, [box, control, &shown] {
            return Redraw(box) && (shown = StandardIconShown(control)) != "other";
        });
        std::printf("%s\n", shown.c_str());
    } else if (command == L"redraw") {
        for (HWND each : dialogs)
            if (!Redraw(each)) return 1;
    } else {
        return 2;
    }
    return 0;
}
