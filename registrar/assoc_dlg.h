// CAssocDlg: ZELTRARg's one window. The operations are spread over one
// source file per job:
//   assoc_dlg.cpp           construction, data exchange, start-up, painting
//   assoc_dlg_paths.cpp     the path completion list and the folder test
//   assoc_dlg_registry.cpp  Execute and Remove, and their message boxes
#pragma once

#include "app.h"
#include "ddx.h"
#include "dialog.h"
#include "resource.h"

class CAssocDlg : public CDialog {
public:
    enum { IDD = IDD_ZELTRARG_DIALOG };

    explicit CAssocDlg(CWnd* parent = nullptr);
    ~CAssocDlg() override = default;

    // Path completion.
    void OnChangeExePath();
    void OnDblclkEntries();
    // 1 when `path` names a drive or an existing folder, else 0.
    int IsFolder(const char* path);

    // Execute (registers *.ZLT for the path in the field; the window stays open) and Remove.
    void OnOK() override;
    void OnRemove();

    // Writes `text` as a REG_SZ value `name` ("" for the default value) into
    // the open `key`. 1 on success, 0 on failure (the system's error code is
    // then in GetLastError()).
    int SetStringValue(HKEY key, const char* name, const char* text);
    // Message boxes with an empty caption. AskOkCancel: 1 when OK is pressed.
    int AskOkCancel(const wchar_t* text);
    int ShowNotice(const wchar_t* text);
    // A failure of Execute or Remove: the stop icon and OK.
    void ShowError(const wchar_t* text);

    CEdit m_editExePath;
    CListBox m_listEntries;
    CString m_strExePath;
    CString m_strListEntry;
    HICON m_hIcon;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    HCURSOR OnQueryDragIcon();

    DECLARE_MESSAGE_MAP()
};
