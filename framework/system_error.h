// The one place a system error code becomes text for the person.
#pragma once

#include <windows.h>

#include <string>

// The system's own words for `error`, in the system's language, without
// the line end it gives them with; empty when it has none for that code.
std::wstring SystemErrorWords(DWORD error);
