// Chooses the ANSI code page the portable text code assumes, for the
// length of a scope, and back to Shift-JIS (the default) afterwards.
#pragma once

#include "lead_byte.h"

class CodePageScope {
public:
    explicit CodePageScope(unsigned codePage) { SetHostCodePage(codePage); }
    ~CodePageScope() { SetHostCodePage(932); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
};
