// Fuzz target: the job-script reader. The first byte picks the code page
// and how many bytes the source hands out per read; the rest is the script.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "code_page.h"
#include "job_table.h"
#include "memory_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    CodePageScope scope(data[0] & 1 ? 1252 : 932);
    const int chunk = 1 + (data[0] >> 1);
    const int capacity = 1 + (data[0] >> 4);  // small tables reach their end often
    JobTable table = OldJobTable(capacity);
    MemorySource source(std::string(reinterpret_cast<const char*>(data) + 1, size - 1), chunk);
    TextModeReader reader(source);
    const int result = ReadJobScript(reader, table);

    if (result != kInvalidJobScript && (result < -1 || result >= capacity))
        std::abort();
    for (int i = 0; i <= result; ++i) {
        const JobEntry& job = table[static_cast<size_t>(i)];
        // Paths hold at most 510 bytes and never a line end.
        for (const std::string* path : { &job.source, &job.dest }) {
            if (path->size() > 510 || path->find('\n') != std::string::npos)
                std::abort();
        }
    }
    return 0;
}
