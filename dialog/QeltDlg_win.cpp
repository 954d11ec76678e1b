#include "dialog/QeltDlg_win.h"

#include <variant>

#include "control/RunnerControl_win.h"
#include "dialog/HomePage_win.h"
#include "framework/PaintDc_win.h"
#include "framework/ResourceText_win.h"
#include "grid/BirthDate.h"
#include "setting/BirthDateSetting_win.h"

namespace {

// The birth date is stored as bytes, as copies already installed read it.
constexpr wchar_t DefaultBirthDate[] = L"19800812";

// Posted by a Start or Stop's thread when it has ended, so that the dialog
// knows at once.
constexpr UINT WM_TURN_ENDED = WM_APP + 1;
// While a turn runs, the dialog also looks at its thread this often: a
// posted message can be lost (a full queue, a hook), a timer's message is
// made anew whenever the queue is empty.
constexpr UINT_PTR TurnTimer = 1;
constexpr UINT TurnTimerMs = 250;

// What the template must hold, in its order; a changed template ends the
// dialog before it does anything.
constexpr wchar_t ExpectedCaption[] = L"" ORVANE_DIALOG_CAPTION;
constexpr int ExpectedControlIds[] = {IDC_HOME_PAGE, IDC_START,  IDC_STOP,       IDC_BIRTH_DATE,
                                      IDC_STATIC,    IDC_STATIC, IDC_DESCRIPTION};

// What the user is told when the field holds no birth date to start with.
UINT FaultMessage(orvane::BirthDateFault fault) {
    return fault == orvane::BirthDateFault::NotARealDate ? IDS_NOT_A_REAL_DATE : IDS_NOT_EIGHT_DIGITS;
}

// What the user is told when a Start or Stop could not do all it should;
// nothing when it did.
std::optional<UINT> FailureMessage(orvane::ControlOutcome outcome) {
    switch (outcome) {
    case orvane::ControlOutcome::Done: break;
    case orvane::ControlOutcome::Busy: return IDS_BUSY;
    case orvane::ControlOutcome::AnotherAccount: return IDS_ANOTHER_ACCOUNT;
    case orvane::ControlOutcome::NoDesktopShell: return IDS_NO_DESKTOP_SHELL;
    case orvane::ControlOutcome::SettingNotStored: return IDS_SETTING_NOT_STORED;
    case orvane::ControlOutcome::RunnerNotEnded: return IDS_RUNNER_NOT_ENDED;
    case orvane::ControlOutcome::RunnersNotSeen: return IDS_RUNNERS_NOT_SEEN;
    case orvane::ControlOutcome::CopyNotInstalled: return IDS_COPY_NOT_INSTALLED;
    case orvane::ControlOutcome::CopyNotStarted: return IDS_COPY_NOT_STARTED;
    case orvane::ControlOutcome::CopyNotReplaced: return IDS_COPY_NOT_REPLACED;
    case orvane::ControlOutcome::CopyHeldOpen: return IDS_COPY_HELD_OPEN;
    case orvane::ControlOutcome::CopyNotRemoved: return IDS_COPY_NOT_REMOVED;
    case orvane::ControlOutcome::CopyTurnedOff: return IDS_COPY_TURNED_OFF;
    case orvane::ControlOutcome::WallpaperLocked: return IDS_WALLPAPER_LOCKED;
    case orvane::ControlOutcome::ZoneMarkKept: return IDS_ZONE_MARK_KEPT;
    case orvane::ControlOutcome::RunnerEnded: return IDS_RUNNER_ENDED;
    case orvane::ControlOutcome::GridNotDrawn: return IDS_GRID_NOT_DRAWN;
    case orvane::ControlOutcome::GridNotInTime: return IDS_GRID_NOT_IN_TIME;
    }
    return std::nullopt;
}

}  // namespace

CQeltDlg::CQeltDlg(CWnd* parent)
    : CDialog(IDD, parent),
      m_hIcon(LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(IDR_MAINFRAME))) {}

// The window ends only once no turn runs; the thread may still be on its
// way out.
CQeltDlg::~CQeltDlg() {
    if (turn_) WaitForSingleObject(turn_.Get(), INFINITE);
}

void CQeltDlg::DoDataExchange(CDataExchange* dx) { CDialog::DoDataExchange(dx); }

BEGIN_MESSAGE_MAP(CQeltDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_BN_CLICKED(IDC_HOME_PAGE, OnHomePage)
    ON_BN_CLICKED(IDC_START, OnStart)
    ON_BN_CLICKED(IDC_STOP, OnStop)
    ON_MESSAGE(WM_TURN_ENDED, OnTurnEnded)
    ON_MESSAGE(WM_TIMER, OnTurnTimer)
END_MESSAGE_MAP()

bool CQeltDlg::TemplateIsIntact() const {
    wchar_t caption[64] = {};
    GetWindowTextW(m_hWnd, caption, 64);
    if (lstrcmpW(caption, ExpectedCaption) != 0) return false;

    HWND child = GetWindow(m_hWnd, GW_CHILD);
    for (int expected : ExpectedControlIds) {
        if (!child || static_cast<int>(static_cast<short>(GetDlgCtrlID(child))) != expected)
            return false;
        child = GetWindow(child, GW_HWNDNEXT);
    }
    return child == nullptr;
}

BOOL CQeltDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    if (!TemplateIsIntact()) {
        EndDialog(IDABORT);
        return TRUE;
    }

    SetDlgItemTextW(m_hWnd, IDC_DESCRIPTION, orvane::LoadText(IDS_DESCRIPTION).c_str());
    const std::wstring stored = orvane::ReadBirthDateSetting();
    SetDlgItemTextW(m_hWnd, IDC_BIRTH_DATE,
                    stored.size() == orvane::BirthDateTextLength ? stored.c_str() : DefaultBirthDate);
    return TRUE;
}

void CQeltDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC), 0);
    RECT client{};
    GetClientRect(&client);
    const int x = (client.right - client.left - GetSystemMetrics(SM_CXICON) + 1) / 2;
    const int y = (client.bottom - client.top - GetSystemMetrics(SM_CYICON) + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CQeltDlg::OnQueryDragIcon() { return static_cast<HCURSOR>(m_hIcon); }

void CQeltDlg::OnHomePage() { orvane::OpenEmbeddedHomePage(); }

void CQeltDlg::OnStart() {
    if (turn_) return;
    // ES_NUMBER filters typing, not pasting: a blank or a sign gets here.
    // The text is checked as the field holds it, in UTF-16: narrowed to the
    // ANSI code page first, a full-width or subscript digit could come out
    // as an ASCII one (code page 1252 does that) and pass.
    wchar_t text[100] = {};
    GetWindowTextW(GetDlgItem(IDC_BIRTH_DATE), text, 100);
    // Eight digits that are no date would give a runner that draws nothing
    // sensible (and ends at once): refuse them here, where the user can see.
    const orvane::UsableBirthDate usable = orvane::CheckBirthDate(text);
    if (const auto* fault = std::get_if<orvane::BirthDateFault>(&usable)) {
        AfxMessageBox(FaultMessage(*fault), MB_OK);
        return;
    }
    // Eight ASCII digits: each UTF-16 unit is the byte to store.
    const std::string digits(text, text + orvane::BirthDateTextLength);
    BeginTurn(true, digits.c_str());
}

void CQeltDlg::OnStop() {
    if (!turn_) BeginTurn(false, "");
}

void CQeltDlg::BeginTurn(bool start, const char* birthDate) {
    turnStarts_ = start;
    turnBirthDate_ = birthDate;
    turn_.Reset(CreateThread(nullptr, 0, RunTurn, this, 0, nullptr));
    if (!turn_) {
        // No thread to spare: the turn runs here, the dialog held up meanwhile.
        turnOutcome_ = start ? orvane::StartRunner(birthDate) : orvane::StopRunner();
        EndTurn();
        return;
    }
    EnableTurnButtons(false);
    SetTimer(m_hWnd, TurnTimer, TurnTimerMs, nullptr);
}

// Reads only what BeginTurn set before the thread started, and writes only
// its outcome, which the dialog reads once the thread has ended; the dialog
// waits for the thread before it goes.
DWORD WINAPI CQeltDlg::RunTurn(void* dialog) {
    auto* self = static_cast<CQeltDlg*>(dialog);
    self->turnOutcome_ =
        self->turnStarts_ ? orvane::StartRunner(self->turnBirthDate_.c_str()) : orvane::StopRunner();
    PostMessageW(self->m_hWnd, WM_TURN_ENDED, 0, 0);
    return 0;
}

LRESULT CQeltDlg::OnTurnEnded(WPARAM, LPARAM) {
    // Posted just before the thread returns.
    if (turn_ && WaitForSingleObject(turn_.Get(), INFINITE) == WAIT_OBJECT_0) EndTurn();
    return 0;
}

LRESULT CQeltDlg::OnTurnTimer(WPARAM timer, LPARAM) {
    if (timer == TurnTimer && turn_ && WaitForSingleObject(turn_.Get(), 0) == WAIT_OBJECT_0) EndTurn();
    return 0;
}

// The turn's thread has ended, or there was none.
void CQeltDlg::EndTurn() {
    KillTimer(m_hWnd, TurnTimer);
    turn_.Reset();
    EnableTurnButtons(true);
    if (const std::optional<UINT> failure = FailureMessage(turnOutcome_)) AfxMessageBox(*failure, MB_OK);
    if (endAfterTurn_) EndDialog(*endAfterTurn_);
}

void CQeltDlg::EnableTurnButtons(bool enable) {
    HWND start = GetDlgItem(IDC_START), stop = GetDlgItem(IDC_STOP);
    // A disabled button keeps no keyboard focus: the field takes it.
    const HWND focus = GetFocus();
    if (!enable && (focus == start || focus == stop))
        SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(GetDlgItem(IDC_BIRTH_DATE)), TRUE);
    EnableWindow(start, enable);
    EnableWindow(stop, enable);
}

void CQeltDlg::OnOK() { EndWhenNoTurnRuns(IDOK); }

void CQeltDlg::OnCancel() { EndWhenNoTurnRuns(IDCANCEL); }

void CQeltDlg::EndWhenNoTurnRuns(int result) {
    if (turn_)
        endAfterTurn_ = result;
    else
        EndDialog(result);
}
