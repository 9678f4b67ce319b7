// The language the programs speak to the person: Japanese on a Japanese
// user interface, English on any other. Texts come from the programs'
// string tables and dialog templates in that language, as Windows picks a
// program's resources; nothing is left for the person to set.
#pragma once

#include <windows.h>

#include <string>

// The language of the user's interface reduced to the two the programs
// speak: LANG_JAPANESE, or English (United States) for every other.
LANGID UiLanguage();

// String `id` of the program's string table in UiLanguage(); the table's
// other language when that one lacks it, an empty text when neither has it.
std::wstring LoadUiText(UINT id);

// Dialog template `id` in UiLanguage(), or null when the program has it in
// no other language than the loader's own choice.
const DLGTEMPLATE* FindUiDialog(UINT id);
