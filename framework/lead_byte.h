// Lead-byte test of the system's ANSI code page: the one place where the
// portable text code learns which bytes start a double-byte character.
// Windows builds ask the system (lead_byte_win32.cpp); host builds use the
// published lead-byte ranges of the code page set for the test (lead_byte_host.cpp).
#pragma once

bool IsLeadByte(unsigned char byte);

#ifndef _WIN32
// Host builds only: choose the code page whose ranges IsLeadByte applies
// (932 Shift-JIS or 1252, which has no lead bytes). The default is 932.
void SetHostCodePage(unsigned codePage);
#endif
