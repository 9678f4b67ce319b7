// Reading a job script from its file into the job table.
#pragma once

#include "job_script.h"

// The index of the last job read (-1 for none), or kInvalidJobScript when
// the file cannot be opened, cannot be read to its end, or is no valid
// script. A path of more than 511 bytes in the code page names no script.
int ReadJobScriptFile(const char* path, JobTable& table);
