/*
 * Keeps the most recently constructed CWinApp as the application object that AfxGetApp returns.
 * Its defaults end the program at once: InitInstance gives FALSE and ExitInstance gives 0.
 */
#include "app.h"

#include <commctrl.h>

namespace {
CWinApp* g_app = nullptr;
const UINT kHelpCommand = 57670;
}

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(kHelpCommand, OnHelp)
END_MESSAGE_MAP()

CWinApp::CWinApp()
{
    g_app = this;
    m_hInstance = ::GetModuleHandleA(nullptr);
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(id));
}

void CWinApp::Enable3dControlsStatic()
{
    INITCOMMONCONTROLSEX controls = { sizeof controls, ICC_STANDARD_CLASSES };
    ::InitCommonControlsEx(&controls);
}

void CWinApp::OnHelp()
{
}

CWinApp* AfxGetApp()
{
    return g_app;
}

HINSTANCE AfxGetInstanceHandle()
{
    // Before any application object exists, the executable's own module handle is used instead.
    return g_app ? g_app->m_hInstance : ::GetModuleHandleA(nullptr);
}
