// Taking the job-script path out of the process command line. Portable.
#pragma once

#include "cstring.h"

// Finds the argument after the program path in `commandLine`. Returns 1 and
// stores it in `argument` when there is one; returns 0 and leaves `argument`
// unchanged, or empties it, when there is none.
int ParseScriptArgument(const char* commandLine, CString& argument);
