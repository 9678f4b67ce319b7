#include "job_script_file.h"

#include <new>
#include <string>

#include "file.h"
#include "wide_text.h"

namespace {

const size_t kMaxScriptPath = 511;
const UINT kReadBlock = 64 * 1024;

// The whole file: its encoding is decided on all of its text at once.
std::string ReadWholeFile(CFile& file)
{
    std::string bytes;
    for (UINT read = kReadBlock; read > 0;) {
        const size_t used = bytes.size();
        bytes.resize(used + kReadBlock);
        read = file.Read(&bytes[used], kReadBlock);
        bytes.resize(used + read);
    }
    return bytes;
}

}  // namespace

int ReadJobScriptFile(const char* path, JobTable& table)
{
    CFile script;
    if (AnsiLength(path) > kMaxScriptPath || !script.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return kInvalidJobScript;
    std::string bytes;
    try {
        bytes = ReadWholeFile(script);
    } catch (const CFileException&) {
        // A script that cannot be read to its end is not used, like an invalid one.
        script.Abort();
        return kInvalidJobScript;
    } catch (const std::bad_alloc&) {
        // Nor is a file too large to hold, which is no script anyway.
        script.Abort();
        return kInvalidJobScript;
    }
    script.Abort();
    return ReadJobScript(bytes, table, Utf8FromAnsi);
}
