// Dialog data exchange between a dialog's members and its controls.
#pragma once

#include "cstring.h"
#include "wnd.h"

class CDialog;

class CDataExchange {
public:
    CDataExchange(CDialog* dialog, BOOL saveAndValidate) : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog) {}
    HWND ControlHandle(int id) const;

    BOOL m_bSaveAndValidate;  // TRUE: controls into members
    CDialog* m_pDlgWnd;
};

// Binds a control object to the control `id` (once).
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Reading takes the whole text; writing sets it only when it differs.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Reading gives 1 checked, 0 not; writing sets the check mark.
void DDX_Check(CDataExchange* dx, int id, int& value);
// Reading takes the selected entry's text (empty without a selection).
// Writing selects the first entry that begins with the text, compared
// without regard to case; without a match the selection stays.
void DDX_LBString(CDataExchange* dx, int id, CString& value);
