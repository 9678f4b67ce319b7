// Taking the job-script path out of the process command line. Portable.
#pragma once

#include "cstring.h"

// Finds the argument after the program path in `commandLine`. True, and
// `argument` holds it, when there is one; false, and `argument` is left
// unchanged or emptied, when there is none.
bool ParseScriptArgument(const char* commandLine, CString& argument);
