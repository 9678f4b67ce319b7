// Checks a dialog template read back from a built program (LoadDialogTemplate)
// against a table of what it must hold. Texts are UTF-8.
#pragma once

#include <windows.h>

#include <vector>

#include "dialog_template.h"

struct ExpectedDialog {
    const char* title;
    short cx, cy;
    WORD pointSize;
    const char* typeface;
    DWORD styleOn;    // bits that must be set
    DWORD exStyleOn;  // extended bits that must be set
    bool hasMenu;
};

struct ExpectedItem {
    int id;
    const wchar_t* className;  // "Button", "Edit", "Static", "ListBox", ...
    const char* text;          // or "#n" for a resource ordinal
    // Bits that must be set. For buttons and statics, whose styles hold a
    // type number (BS_TYPEMASK, SS_TYPEMASK), the type must also be equal.
    // WS_TABSTOP must be set exactly when it is here.
    DWORD styleOn;
    DWORD styleOff;  // bits that must be clear
    DWORD exStyleOn;
    short x, y, cx, cy;
};

// Adds a failure to the running test for every difference; the items are
// compared in template order (the tab order), each traced by its position.
void ExpectTemplate(const DialogTemplate& actual, const ExpectedDialog& dialog, const std::vector<ExpectedItem>& items);
