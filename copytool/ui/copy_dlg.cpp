/*
 * Builds the main dialog, binds its controls to its fields, and at start-up loads a script named
 * on the command line. Painting draws the icon while the window is minimised. Otherwise, the first
 * normal paint after a script has loaded runs Copy once, so the scripted run starts with the
 * dialog already drawn. The taskbar-button message is passed on to the run host.
 */
#include "copy_dlg.h"

#include "command_line.h"
#include "wide_text.h"

namespace {
// The scripted run starts at most once per process, at the first normal paint.
bool g_autoStartDone = false;
}

CCopyDlg::CCopyDlg(CWnd* parent) : CDialog(IDD, parent)
{
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
}

BEGIN_MESSAGE_MAP(CCopyDlg, CDialog)
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_EN_CHANGE(IDE_SOURCE, OnChangeSource)
    ON_BN_CLICKED(IDB_COPY, OnCopy)
    ON_EN_CHANGE(IDE_DEST, OnChangeDest)
    ON_LBN_DBLCLK(IDL_FOLDERS, OnDblclkFolderList)
    ON_LBN_DBLCLK(IDL_FILES, OnDblclkFileList)
    ON_WM_DROPFILES()
    ON_REGISTERED_MESSAGE(TaskbarButton::kButtonCreatedMessage, OnTaskbarButtonCreated)
END_MESSAGE_MAP()

void CCopyDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDE_SOURCE, m_editSource);
    DDX_Control(dx, IDE_STATUS, m_editStatus);
    DDX_Control(dx, IDB_COPY, m_btnCopy);
    DDX_Control(dx, IDL_FILES, m_listFiles);
    DDX_Text(dx, IDE_SOURCE, m_strSource);
    DDX_LBString(dx, IDL_FILES, m_strSourceFile);
    DDX_Text(dx, IDE_DEST, m_strDest);
    DDX_LBString(dx, IDL_FOLDERS, m_strFolder);
    DDX_Check(dx, IDX_RESTORE, m_bRestore);
    DDX_Text(dx, IDE_STATUS, m_strStatus);
    DDX_Check(dx, IDX_NEWER_ONLY, m_bNewerOnly);
}

BOOL CCopyDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_btnCopy.EnableWindow(FALSE);
    AcceptDroppedFiles();
    TaskbarButton::AllowButtonCreatedMessage(m_hWnd);
    m_bNewerOnly = 1;
    CString scriptPath;
    // In UTF-16: the ANSI command line has "?" for a character of the
    // script's path that the code page cannot hold.
    if (ParseScriptArgument(Utf8FromWide(::GetCommandLineW()).c_str(), scriptPath))
        m_runner.LoadScript(static_cast<const char*>(scriptPath));
    return TRUE;
}

void CCopyDlg::OnPaint()
{
    if (IsIconic()) {
        PaintMinimisedIcon(m_hIcon);
        return;
    }
    CDialog::OnPaint();
    if (m_runner.Scripted() && !g_autoStartDone) {
        // Set before OnCopy, so no later paint starts the script again.
        g_autoStartDone = true;
        // Paints the dialog now: OnCopy returns only when the run has ended, so without this the
        // window would stay unpainted throughout the run.
        UpdateWindow();
        OnCopy();
    }
}

HCURSOR CCopyDlg::OnQueryDragIcon()
{
    // The same icon serves as the drag image while the minimised window is dragged.
    return static_cast<HCURSOR>(m_hIcon);
}

LRESULT CCopyDlg::OnTaskbarButtonCreated(WPARAM, LPARAM)
{
    m_host.TaskbarButtonCreated(m_hWnd);
    return 0;
}
