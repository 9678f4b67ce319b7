// CDialog: a dialog from a template, run modally or modelessly, whose
// messages and control notifications go through the message map. While
// UpdateData moves values in either direction, the notifications of the
// dialog's own controls are ignored.
#pragma once

#include "message_map.h"
#include "wnd.h"

class CDataExchange;

class CDialog : public CWnd, public CCmdTarget {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog until EndDialog; returns the code given to it, or -1
    // when the dialog cannot be created.
    INT_PTR DoModal();
    // Creates the dialog without a modal loop (the caller pumps messages).
    bool Create();
    void DestroyWindow();
    void EndDialog(int result);

    // TRUE: controls into members. FALSE: members into controls.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    bool IsExchangingData() const { return m_exchangeDepth > 0; }

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

protected:
    virtual void DoDataExchange(CDataExchange* dx);
    // The base painting: validates the window as the default dialog painting does.
    void OnPaint();
    // The painting of the minimised window: `icon` centred in the client area.
    void PaintMinimisedIcon(HICON icon);
    // A message the message map does not bind (a private message, for
    // example): true when handled, with `*result` its result.
    virtual bool OnOtherMessage(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR* result);

    UINT m_templateId;
    CWnd* m_parent;
    bool m_modal = false;

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR Dispatch(UINT message, WPARAM wParam, LPARAM lParam, bool* handled);

    int m_exchangeDepth = 0;
};
