// A job table whose entries hold old values, so that a test sees which
// entries the reader wrote. Its heap block holds exactly its capacity, so
// AddressSanitizer stops any write past its last entry.
#pragma once

#include "job_script.h"

inline JobTable OldJobTable(int capacity)
{
    JobEntry old;
    // The opposite of what any option line gives.
    old.restore = true;
    old.newerOnly = false;
    old.source = "OLD SOURCE";
    old.dest = "OLD DEST";
    return JobTable(static_cast<size_t>(capacity), old);
}
