#pragma once

#include <windows.h>

// A window the framework knows by its handle.
class CWnd {
public:
    virtual ~CWnd() = default;

    HWND m_hWnd = nullptr;

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(RECT* rect) const { ::GetClientRect(m_hWnd, rect); }
    HWND GetDlgItem(int id) const { return ::GetDlgItem(m_hWnd, id); }
};

// Passed to DoDataExchange: which way the data goes.
class CDataExchange {
public:
    explicit CDataExchange(bool saveAndValidate) : m_bSaveAndValidate(saveAndValidate) {}
    const bool m_bSaveAndValidate;
};

// A modal dialog on a dialog template of the executable. Messages go first
// to the derived class's message map (BEGIN_MESSAGE_MAP below), in the
// order of its entries; what the map does not take goes to the platform's
// dialog defaults, where OK and Cancel (Enter and Esc) end the dialog.
class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    INT_PTR DoModal();
    void EndDialog(int result) { ::EndDialog(m_hWnd, result); }
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    virtual BOOL OnInitDialog();

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }

    // A handler that wants the platform's own handling of its message calls
    // this (the base class painting, for example).
    void Default() { wantsDefault_ = true; }
    void OnPaint() { Default(); }

    // Offers a message to the derived class's message map; true when taken,
    // with the dialog procedure's result in `result`.
    virtual bool OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result);

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    BOOL InitDialog();

    UINT templateId_;
    CWnd* parent_;
    bool wantsDefault_ = false;
};

// One entry of a message map: the message, and for WM_COMMAND the
// notification code and control id, with the call of its handler.
template <class Window>
struct MessageMapEntry {
    UINT message;
    UINT notifyCode;
    UINT controlId;
    INT_PTR (*invoke)(Window& window, WPARAM wParam, LPARAM lParam);
};

template <class Window, unsigned N>
bool DispatchMessageMap(const MessageMapEntry<Window> (&entries)[N], Window& window, UINT message,
                        WPARAM wParam, LPARAM lParam, INT_PTR& result) {
    for (const MessageMapEntry<Window>& entry : entries) {
        if (entry.message != message) continue;
        if (message == WM_COMMAND &&
            (HIWORD(wParam) != entry.notifyCode || LOWORD(wParam) != entry.controlId))
            continue;
        result = entry.invoke(window, wParam, lParam);
        return true;
    }
    return false;
}

#define DECLARE_MESSAGE_MAP()                                                       \
protected:                                                                          \
    bool OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) \
        override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                            \
    bool theClass::OnMapMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) { \
        using ThisClass = theClass;                                                       \
        using TheBaseClass = baseClass;                                                   \
        static const MessageMapEntry<ThisClass> entries[] = {

#define END_MESSAGE_MAP()                                                            \
        };                                                                           \
        return DispatchMessageMap(entries, *this, message, wParam, lParam, result) || \
               TheBaseClass::OnMapMessage(message, wParam, lParam, result);          \
    }

#define ON_WM_PAINT()                                                         \
    {WM_PAINT, 0, 0, [](ThisClass& self, WPARAM, LPARAM) -> INT_PTR {         \
         self.OnPaint();                                                      \
         return TRUE;                                                         \
     }},

// A dialog procedure returns the icon itself for WM_QUERYDRAGICON.
#define ON_WM_QUERYDRAGICON()                                                 \
    {WM_QUERYDRAGICON, 0, 0, [](ThisClass& self, WPARAM, LPARAM) -> INT_PTR { \
         return reinterpret_cast<INT_PTR>(self.OnQueryDragIcon());            \
     }},

// A handler of any message, `LRESULT handler(WPARAM, LPARAM)`; what it
// returns is the message's result.
#define ON_MESSAGE(message, handler)                                                   \
    {(message), 0, 0, [](ThisClass& self, WPARAM w, LPARAM l) -> INT_PTR {             \
         SetWindowLongPtrW(self.m_hWnd, DWLP_MSGRESULT, self.handler(w, l));           \
         return TRUE;                                                                  \
     }},

#define ON_BN_CLICKED(id, handler)                                            \
    {WM_COMMAND, BN_CLICKED, (id), [](ThisClass& self, WPARAM, LPARAM) -> INT_PTR { \
         self.handler();                                                      \
         return TRUE;                                                         \
     }},
