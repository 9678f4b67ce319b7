// CCopyApp: ZELTRA's application object.
#pragma once

#include "app.h"

class CCopyApp : public CWinApp {
public:
    // Runs the main dialog modally; always false, so the program then ends.
    BOOL InitInstance() override;
};
