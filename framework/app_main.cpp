// The program entry: everything happens inside the application's InitInstance.
#include "app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->m_hInstance = instance;
    // A drive without a disk is a normal case for both programs (a path
    // typed as "A:", a disk being changed): the program tells the user
    // itself, without the system's own "No disk" box at every access.
    ::SetErrorMode(SEM_FAILCRITICALERRORS);
    // Dialog programs return false from InitInstance; there is no message
    // loop of the application's own to run after it.
    app->InitInstance();
    return app->ExitInstance();
}
