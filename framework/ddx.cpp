/*
 * Moves values between a dialog's members and its controls. Each routine finds the control by id
 * through the dialog's window and takes the direction from m_bSaveAndValidate.
 */
#include "ddx.h"

#include <cstring>

#include "dialog.h"
#include "mbcs_text.h"

HWND CDataExchange::ControlHandle(int id) const
{
    return ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    // An object that is already bound keeps its window, so calling this on every exchange binds it
    // only the first time.
    if (!control.m_hWnd)
        control.m_hWnd = dx->ControlHandle(id);
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    CWnd control;
    control.m_hWnd = dx->ControlHandle(id);
    if (dx->m_bSaveAndValidate) {
        value = control.GetWindowText();
    } else if (std::strcmp(control.GetWindowText(), value) != 0) {
        control.SetWindowText(value);
    }
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    CButton control;
    control.m_hWnd = dx->ControlHandle(id);
    if (dx->m_bSaveAndValidate)
        value = control.GetCheck() == BST_CHECKED ? 1 : 0;
    else
        control.SetCheck(value ? BST_CHECKED : BST_UNCHECKED);
}

void DDX_LBString(CDataExchange* dx, int id, CString& value)
{
    CListBox list;
    list.m_hWnd = dx->ControlHandle(id);
    if (dx->m_bSaveAndValidate) {
        const int selected = list.GetCurSel();
        if (selected == LB_ERR)
            value.Empty();
        else
            list.GetText(selected, value);
        return;
    }
    const int count = list.GetCount();
    CString entry;
    // Entries are read in list order, so with the entries "Apple" and "Apricot" the value "ap"
    // selects "Apple".
    for (int i = 0; i < count; ++i) {
        list.GetText(i, entry);
        if (StartsWithNoCaseMb(entry, value)) {
            list.SetCurSel(i);
            return;
        }
    }
}
