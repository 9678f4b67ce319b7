#include "job_script_file.h"

#include <cstring>

#include "stdio_file.h"

namespace {
const size_t kMaxScriptPath = 511;
}

int ReadJobScriptFile(const char* path, JobTable& table)
{
    CStdioFile script;
    if (std::strlen(path) > kMaxScriptPath ||
        !script.Open(path, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText))
        return kInvalidJobScript;
    int lastJob = kInvalidJobScript;
    try {
        lastJob = ReadJobScript(script.Reader(), table);
    } catch (const CFileException&) {
        // A script that cannot be read to its end is not used, like an invalid one.
        lastJob = kInvalidJobScript;
    }
    script.Abort();
    return lastJob;
}
