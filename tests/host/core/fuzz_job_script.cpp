// Fuzz target: the job-script reader. The first byte picks the code page
// and the table's size; the rest is the script file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "code_page.h"
#include "job_table.h"

namespace {

// Stands for the code page's conversion: marks the bytes it was given
// with FF bytes, which no well-formed UTF-8 script holds.
const char kMark = '\xFF';
std::string Marked(const std::string& bytes)
{
    return kMark + bytes + kMark;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CodePageScope scope(data[0] & 1 ? 1252 : 932);
    const int capacity = 1 + (data[0] >> 4);  // small tables reach their end often
    JobTable table = OldJobTable(capacity);
    const std::string script(reinterpret_cast<const char*>(data) + 1, size - 1);
    const int result = ReadJobScript(script, table, Marked);

    if (result != kInvalidJobScript && (result < -1 || result >= capacity))
        std::abort();
    const bool converted = ScriptTextOf(script).encoding == ScriptEncoding::CodePage;
    for (int i = 0; i <= result; ++i) {
        const JobEntry& job = table[static_cast<size_t>(i)];
        for (const std::string* path : { &job.source, &job.dest }) {
            if (*path == "OLD SOURCE" || *path == "OLD DEST")
                continue;  // a line the script did not have
            // A code-page script's path lines, and only they, went through
            // the conversion; each holds at most 510 bytes of the script and
            // never a line end.
            const size_t bytes = converted ? path->size() - 2 : path->size();
            if (converted != (path->size() >= 2 && path->front() == kMark && path->back() == kMark))
                std::abort();
            if (bytes > 510 || path->find('\n') != std::string::npos)
                std::abort();
        }
    }
    return 0;
}
