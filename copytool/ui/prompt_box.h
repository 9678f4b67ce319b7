// The copy engine's eight prompts as message boxes owned by the window, in
// the user's interface language (ui_language.h): Japanese on a Japanese
// interface, English on any other. Their texts are UTF-16 string resources,
// so they read the same whatever the ANSI code page; the piece names of
// kinds 3 and 8 come as the programs' UTF-8 text.
#pragma once

#include <windows.h>

#include "copy_operator.h"

// Shows the prompt of `kind` and waits for the answer: true for OK (the
// error kinds have only OK), and for a kind there is no prompt of.
bool ShowPromptBox(HWND owner, PromptKind kind, const char* text, long long number1, long long number2);
