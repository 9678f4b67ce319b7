/*
 * The Windows form of the lead-byte test, answered by the system's ANSI code page.
 */
#include "lead_byte.h"

#include <windows.h>

bool IsLeadByte(unsigned char byte)
{
    return IsDBCSLeadByte(byte) != FALSE;
}
