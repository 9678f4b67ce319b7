// Chooses the ANSI code page whose lead bytes IsLeadByte reports, for the
// length of a scope, and back to Shift-JIS (the default) afterwards. Only
// text really in the code page (job-script option lines) depends on it;
// the programs' own text, UTF-8, must give the same answers under any.
#pragma once

#include "lead_byte.h"

class CodePageScope {
public:
    explicit CodePageScope(unsigned codePage) { SetHostCodePage(codePage); }
    ~CodePageScope() { SetHostCodePage(932); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
};
