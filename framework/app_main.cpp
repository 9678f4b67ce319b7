// The program entry: everything happens inside the application's InitInstance.
#include "app.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->m_hInstance = instance;
    // Dialog programs return false from InitInstance; there is no message
    // loop of the application's own to run after it.
    app->InitInstance();
    return app->ExitInstance();
}
