// CAssocApp: ZELTRARg's application object.
#pragma once

#include "app.h"

class CAssocApp : public CWinApp {
public:
    // Runs the registrar window modally; always false, so the program then ends.
    BOOL InitInstance() override;
};
