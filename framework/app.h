// CWinApp: the one application object. The program defines a global
// instance; the entry point (app_main.cpp) calls its InitInstance.
#pragma once

#include <windows.h>

#include "message_map.h"
#include "wnd.h"

class CWinApp : public CCmdTarget {
public:
    CWinApp();
    ~CWinApp() override;

    // Returns false to end the program after it, as dialog programs do.
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    HICON LoadIcon(UINT id) const;
    // The three-dimensional look of dialog controls: the common controls' classes.
    void Enable3dControlsStatic();
    // The default Help command handler. There is no help file, so it has nothing to open.
    void OnHelp();

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
