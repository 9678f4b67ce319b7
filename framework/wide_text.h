// The one conversion of text between the ANSI code page and UTF-16. Fixed
// texts that must read the same on every system are written as UTF-16
// literals and go to the W functions; 8-bit texts (paths, names) are
// converted here when they join such a text.
#pragma once

#include <string>

std::wstring WideFromAnsi(const char* text);
