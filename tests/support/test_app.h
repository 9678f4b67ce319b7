// The application object of every test program: the framework's CWinApp
// (the dialogs load their icons through it) that also counts the Help
// commands reaching it, so that a test can see a dialog pass them on.
#pragma once

#include "app.h"

class TestApp : public CWinApp {
public:
    int HelpRequests() const { return m_helpRequests; }

private:
    void OnHelpRequest() { ++m_helpRequests; }

    int m_helpRequests = 0;

    DECLARE_MESSAGE_MAP()
};

TestApp& TheTestApp();
