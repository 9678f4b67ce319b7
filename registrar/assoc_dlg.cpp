/*
 * Sets up the registrar dialog: it loads the icon and binds the path field and the entry list to
 * members. At start-up it fills the field with ZELTRA.EXE in this program's own folder. While
 * minimised, the icon is painted.
 */
#include "assoc_dlg.h"

#include "path_split.h"
#include "wide_text.h"

CAssocDlg::CAssocDlg(CWnd* parent) : CDialog(IDD, parent)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

BEGIN_MESSAGE_MAP(CAssocDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_EN_CHANGE(IDE_EXE_PATH, OnChangeExePath)
    ON_LBN_DBLCLK(IDL_ENTRIES, OnDblclkEntries)
    ON_BN_CLICKED(IDB_REMOVE, OnRemove)
END_MESSAGE_MAP()

void CAssocDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDE_EXE_PATH, m_editExePath);
    DDX_Control(dx, IDL_ENTRIES, m_listEntries);
    // UpdateData(TRUE) copies the field's text and the list's selected entry into these strings;
    // UpdateData(FALSE) copies them back.
    DDX_Text(dx, IDE_EXE_PATH, m_strExePath);
    DDX_LBString(dx, IDL_ENTRIES, m_strListEntry);
}

BOOL CAssocDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    // The copy tool is expected beside this program.
    wchar_t ownPath[512] = {};
    ::GetModuleFileNameW(nullptr, ownPath, 512);
    const PathParts parts = SplitPath(Utf8FromWide(ownPath).c_str());
    // Drive and folder are joined with no separator added, so the folder part must end in one.
    m_strExePath.Format("%s%sZELTRA.EXE", parts.drive.GetString(), parts.folder.GetString());
    // Shows the composed path in the field.
    UpdateData(FALSE);
    return TRUE;
}

void CAssocDlg::OnPaint()
{
    if (IsIconic()) {
        PaintMinimisedIcon(m_hIcon);
        return;
    }
    CDialog::OnPaint();
}

HCURSOR CAssocDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}
