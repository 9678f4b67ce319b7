/*
 * Defines the one application object, whose start-up runs the registrar dialog.
 */
#include "assoc_app.h"

#include "assoc_dlg.h"

CAssocApp theApp;

BOOL CAssocApp::InitInstance()
{
    Enable3dControlsStatic();
    CAssocDlg dialog;
    m_pMainWnd = &dialog;
    dialog.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
}
