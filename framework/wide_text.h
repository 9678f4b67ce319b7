// The one conversion of text between the ANSI code page and UTF-16. Fixed
// texts that must read the same on every system are written as UTF-16
// literals and go to the W functions; 8-bit texts (paths, names) are
// converted here when they join such a text. File names that the code page
// cannot hold are kept in UTF-16 and converted only for display.
#pragma once

#include <string>

std::wstring WideFromAnsi(const char* text);
// The text as the ANSI functions show it: a character the code page cannot
// hold becomes its best fit or "?".
std::string AnsiFromWide(const wchar_t* text);
// True when `text` survives the ANSI code page unchanged: no best fit, no
// "?", so that its ANSI form names the same file.
bool AnsiHoldsExactly(const std::wstring& text);
