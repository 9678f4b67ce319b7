#include "lead_byte.h"

namespace {
unsigned g_codePage = 932;
}

void SetHostCodePage(unsigned codePage)
{
    g_codePage = codePage;
}

bool IsLeadByte(unsigned char byte)
{
    if (g_codePage != 932)
        return false;
    // Shift-JIS lead bytes, as the code page table of 932 gives them.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}
