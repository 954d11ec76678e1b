#include "dialog/QeltDlg_win.h"

#include <variant>

#include "control/RunnerControl_win.h"
#include "dialog/HomePage_win.h"
#include "framework/PaintDc_win.h"
#include "grid/BirthDate.h"
#include "setting/BirthDateSetting_win.h"

namespace {

// Every text the user reads is UTF-16, right whatever the ANSI code page.
constexpr wchar_t DescriptionText[] =
    L"桌面壁纸被划分为一堆格子，每个格子表示一天\r\n"
    L"总格子表示人生总的生命天数，灰色表示已经消耗的生命天数，浅绿色表示剩余生命天数\r\n"
    L"点击开始后软件会每天自动涂黑一个格子\r\n"
    L"可以清晰观察到生命消耗了多少，还剩多少，时刻提醒你，生命有限，不要浪费时间！";
constexpr wchar_t NotEightDigitsMessage[] =
    L"出生日期应为8位数字：年4位、月2位、日2位，例如19800121。";
constexpr wchar_t NotARealDateMessage[] =
    L"这不是一个真实的日期。请输入真实的出生日期，8位数字：年4位、月2位、日2位，例如19800121。";
constexpr wchar_t BusyMessage[] = L"另一个窗口正在开始或停止，请稍后再试。";
constexpr wchar_t AnotherAccountMessage[] =
    L"本程序正以其他账户的凭据运行，无法开始或停止你自己的壁纸格子，什么也没有改变。请关闭本窗口，以普通方式（不要“以管理员身份运行”）打开本程序后再试。";
constexpr wchar_t NoDesktopShellMessage[] =
    L"本程序正以管理员身份运行，而桌面外壳（资源管理器）没有在运行，无法以你的普通权限启动壁纸程序，壁纸格子没有开始。请等桌面出现后再试，或以普通方式（不要“以管理员身份运行”）打开本程序。";
constexpr wchar_t SettingNotStoredMessage[] = L"无法保存出生日期，壁纸格子没有开始。";
constexpr wchar_t RunnerNotEndedMessage[] = L"无法结束正在运行的壁纸程序，请稍后再试。";
constexpr wchar_t RunnersNotSeenMessage[] =
    L"无法查看正在运行的壁纸程序，不知道它是否已经结束，壁纸格子没有改变。请稍后再试。";
constexpr wchar_t CopyNotInstalledMessage[] =
    L"无法把本程序复制到“启动”文件夹并运行，壁纸格子没有开始。";
constexpr wchar_t CopyNotStartedMessage[] =
    L"已把本程序复制到“启动”文件夹，但无法运行它，壁纸格子没有开始。";
constexpr wchar_t CopyNotReplacedMessage[] =
    L"无法替换“启动”文件夹中的程序副本，可能有其他程序正在使用它。已重新运行原来的副本，壁纸格子照常更新。";
constexpr wchar_t CopyHeldOpenMessage[] =
    L"“启动”文件夹中的程序副本正被其他程序占用，无法替换。出生日期没有保存，壁纸格子保持原样。请关闭占用它的程序后再试。";
constexpr wchar_t CopyNotRemovedMessage[] =
    L"无法删除“启动”文件夹中的程序副本，下次登录时它还会运行。";

constexpr wchar_t CopyTurnedOffMessage[] =
    L"壁纸格子已经开始，但“启动”项 vornrun.exe 已被关闭，下次登录时它不会自动运行。请在任务管理器的“启动”页（Windows 11 中为“启动应用”）选中 vornrun.exe，点击“启用”。";

constexpr wchar_t ZoneMarkKeptMessage[] =
    L"壁纸格子已经开始，但无法去掉“启动”文件夹中程序副本的“来自互联网”标记，下次登录时 Windows 会先询问是否运行它。";
constexpr wchar_t RunnerEndedMessage[] =
    L"壁纸程序启动后立即退出了，没有画出壁纸格子：保存的出生日期无法使用，或者临时文件夹无法使用。";
constexpr wchar_t GridNotDrawnMessage[] =
    L"壁纸程序已经运行，但无法画出壁纸格子，原因见它显示的提示。";
constexpr wchar_t GridNotInTimeMessage[] =
    L"壁纸程序已经运行，但在等待的几分钟内没有画出壁纸格子。它会继续尝试，每分钟一次。";

constexpr wchar_t WallpaperLockedMessage[] =
    L"壁纸格子程序已经运行，但桌面壁纸被系统策略锁定（由管理员设定），Windows 不会显示壁纸格子。请联系管理员。";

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
const wchar_t* FaultMessage(orvane::BirthDateFault fault) {
    return fault == orvane::BirthDateFault::NotARealDate ? NotARealDateMessage : NotEightDigitsMessage;
}

// What the user is told when a Start or Stop could not do all it should.
const wchar_t* FailureMessage(orvane::ControlOutcome outcome) {
    switch (outcome) {
    case orvane::ControlOutcome::Done: break;
    case orvane::ControlOutcome::Busy: return BusyMessage;
    case orvane::ControlOutcome::AnotherAccount: return AnotherAccountMessage;
    case orvane::ControlOutcome::NoDesktopShell: return NoDesktopShellMessage;
    case orvane::ControlOutcome::SettingNotStored: return SettingNotStoredMessage;
    case orvane::ControlOutcome::RunnerNotEnded: return RunnerNotEndedMessage;
    case orvane::ControlOutcome::RunnersNotSeen: return RunnersNotSeenMessage;
    case orvane::ControlOutcome::CopyNotInstalled: return CopyNotInstalledMessage;
    case orvane::ControlOutcome::CopyNotStarted: return CopyNotStartedMessage;
    case orvane::ControlOutcome::CopyNotReplaced: return CopyNotReplacedMessage;
    case orvane::ControlOutcome::CopyHeldOpen: return CopyHeldOpenMessage;
    case orvane::ControlOutcome::CopyNotRemoved: return CopyNotRemovedMessage;
    case orvane::ControlOutcome::CopyTurnedOff: return CopyTurnedOffMessage;
    case orvane::ControlOutcome::WallpaperLocked: return WallpaperLockedMessage;
    case orvane::ControlOutcome::ZoneMarkKept: return ZoneMarkKeptMessage;
    case orvane::ControlOutcome::RunnerEnded: return RunnerEndedMessage;
    case orvane::ControlOutcome::GridNotDrawn: return GridNotDrawnMessage;
    case orvane::ControlOutcome::GridNotInTime: return GridNotInTimeMessage;
    }
    return nullptr;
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

    SetDlgItemTextW(m_hWnd, IDC_DESCRIPTION, DescriptionText);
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
    if (const wchar_t* failure = FailureMessage(turnOutcome_)) AfxMessageBox(failure, MB_OK);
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
