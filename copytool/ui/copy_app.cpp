#include "copy_app.h"

#include "copy_dlg.h"

CCopyApp theApp;

BOOL CCopyApp::InitInstance()
{
    Enable3dControlsStatic();
    // The dialog holds the whole job table (128 KB): it lives on this
    // thread's stack, whose 1 MB reserve holds it.
    CCopyDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
