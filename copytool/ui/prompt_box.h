// The copy engine's eight prompts as message boxes owned by the window, in
// the user's interface language (ui_language.h): Japanese on a Japanese
// interface, English on any other. Their texts are UTF-16 string resources,
// so they read the same whatever the ANSI code page; the piece names of
// kinds 3 and 8 and the file of kind 6 come as the programs' UTF-8 text.
// Kind 6 shows its sentence first and, on lines below it, the file it
// names (`text`, with the disk of a set `number2` when not 0) and the
// system's words for error `number1` (when not 0).
#pragma once

#include <windows.h>

#include "copy_operator.h"

// Shows the prompt of `kind` and waits for the answer: true for OK (the
// error kinds have only OK), and for a kind there is no prompt of.
bool ShowPromptBox(HWND owner, PromptKind kind, const char* text, long long number1, long long number2);
