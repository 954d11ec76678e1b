#pragma once

#include "framework/Afx_win.h"
#include "res/resource.h"

// The control dialog: the description, the birth-date field and the Start,
// Stop and Home page commands. Modal; the runner outlives it.
class CQeltDlg : public CDialog {
public:
    explicit CQeltDlg(CWnd* parent = nullptr);

    enum { IDD = IDD_QELT_DIALOG };

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnHomePage();
    void OnStart();
    void OnStop();

    DECLARE_MESSAGE_MAP()

private:
    bool TemplateIsIntact() const;

    HICON m_hIcon;
};
