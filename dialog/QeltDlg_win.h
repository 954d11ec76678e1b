#pragma once

#include <optional>
#include <string>

#include "control/RunnerControl_win.h"
#include "framework/Afx_win.h"
#include "framework/Unique_win.h"
#include "res/resource.h"

// The control dialog: the description, the birth-date field and the Start,
// Stop and Home page commands. Modal; the runner outlives it.
class CQeltDlg : public CDialog {
public:
    explicit CQeltDlg(CWnd* parent = nullptr);
    ~CQeltDlg() override;

    enum { IDD = IDD_QELT_DIALOG };

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnHomePage();
    void OnStart();
    void OnStop();
    LRESULT OnTurnEnded(WPARAM, LPARAM);
    LRESULT OnTurnTimer(WPARAM timer, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    bool TemplateIsIntact() const;

    // Start and Stop wait for the session's turn and for runners to end,
    // seconds at times: each runs on a thread of its own while the dialog
    // goes on painting and answering, with Start and Stop disabled. The
    // dialog learns that it ended from the thread itself: the thread posts
    // a message as it ends, and the dialog looks at it on a timer as well.
    void BeginTurn(bool start, const char* birthDate);
    static DWORD WINAPI RunTurn(void* dialog);
    void EndTurn();
    void EnableTurnButtons(bool enable);
    // Closing waits for a running turn, so that what the user asked for is
    // done, and said if it failed, before the window goes.
    void EndWhenNoTurnRuns(int result);

    HICON m_hIcon;
    orvane::UniqueHandle turn_;
    bool turnStarts_ = false;
    std::string turnBirthDate_;
    orvane::ControlOutcome turnOutcome_ = orvane::ControlOutcome::Done;
    std::optional<int> endAfterTurn_;
};
